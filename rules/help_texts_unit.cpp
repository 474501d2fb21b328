// Help texts of the unit pages 1 to 3.
#include <cstddef>
#include <cstdio>

#include "convert/ident.h"
#include "data/records.h"
#include "rules/help_texts.h"
#include "rules/help_window.h"

namespace {

constexpr int min_prefix = 0, max_prefix = 127;
constexpr int min_ident = 2, max_ident = 8100;
constexpr int min_queue = 1, max_queue = 19;
// Short-form PSTN and network service idents of a preset.
constexpr int min_pstn = 8121, max_pstn = 8135;
constexpr int min_service = 8136, max_service = 8180;
// The in-fleet number bands: individual 20 to 89 or 200 to 899, group 90 to 99 or
// 900 to 998.
constexpr int indiv_2_low = 20, indiv_2_high = 89, indiv_3_low = 200, indiv_3_high = 899;
constexpr int group_2_low = 90, group_2_high = 99, group_3_low = 900, group_3_high = 998;
// Highest acquisition id of a full cover on a regional and a national network.
constexpr int full_regional = 15, full_national = 511;

int fleet_value(std::size_t offset) { return get_i16(fleet[0] + offset); }
int network_value(std::size_t offset) { return get_i16(netwk[0] + offset); }

// The field `back` places before the current one on the form.
const void* field_before(const Form* form, int back) { return form->fields[form->curfld - back].data; }
int number_before(const Form* form, int back) { return get_i16(field_before(form, back)); }

// 2 to the power of a field length, minus 1: the highest value the field holds.
int highest_of_length(int bits) { return calc_power_of(2, static_cast<int16_t>(bits)) - 1; }

// Keeps the help window in h_win.
int16_t show(int16_t window) {
  h_win = window;
  return window;
}

// The text of the call restriction ranges (items 88, 99, 89 and 100).
int16_t ranged(int lowest, int highest) {
  return show(help_screen("Enter the number ranged between %d and %d", lowest, highest));
}

}  // namespace

int16_t fld_help_2(Form*) {
  const int lowest = get_indiv_dial_mode() == 2 ? indiv_2_low : indiv_3_low;
  return show(help_screen("Enter a number between %d and %d", lowest,
                          fleet_value(fleet_field::highest_indiv)));
}

int16_t fld_help_3_a(Form*) {
  if (fleet_value(fleet_field::group_number) == 0) return show(help_screen("No entry permitted"));
  return show(help_screen("Enter a number between %d and %d", fleet_value(fleet_field::lowest_group),
                          fleet_value(fleet_field::highest_group)));
}

int16_t fld_help_3_b(Form*) {
  return show(help_screen("Enter a prefix between %d and %d", min_prefix, max_prefix));
}

int16_t fld_help_3_c(Form* form) {
  if (number_before(form, 1) == 0)
    return show(help_screen("Enter an ident between %d and %d  or nothing", min_ident, max_ident));
  return show(help_screen("Enter an ident between the ranges %d and %d", min_ident, max_ident));
}

int16_t fld_help_88(Form*) {
  return ranged(fleet_value(fleet_field::lowest_indiv), fleet_value(fleet_field::highest_indiv));
}

int16_t fld_help_99(Form*) {
  return ranged(get_i16(unit2[0] + unit2_field::lowest_indiv),
                fleet_value(fleet_field::highest_indiv));
}

int16_t fld_help_89(Form*) {
  return ranged(fleet_value(fleet_field::lowest_group), fleet_value(fleet_field::highest_group));
}

int16_t fld_help_100(Form*) {
  return ranged(get_i16(unit2[0] + unit2_field::lowest_group),
                fleet_value(fleet_field::highest_group));
}

int16_t fld_help_105(Form*) {
  return show(help_screen("Enter a value between %d..%d for call queue size.", min_queue, max_queue));
}

int16_t fld_help_20(Form*) { return show(help_screen("Enter 'A', 'B', 'C', or 'D'")); }

int16_t help_pstn(Form*) {
  return show(help_screen("Is the radio permitted to make PSTN calls ? (Y or N)"));
}

int16_t fld_help_10_a(Form*) {
  return show(help_screen(" Enter a number prefix between  200 and 327   or   nothing"));
}

int16_t fld_help_10_b(Form* form) {
  if (number_before(form, 1) == 0)
    return show(help_screen("Enter a number fleet number between  2001 and 6050   or   nothing"));
  return show(help_screen("Enter a number fleet number between  2001 and 6050"));
}

// The number of a preset: which numbers the text offers depends on the preset's
// prefix p and fleet number f, the two fields before it.
int16_t fld_help_10_c(Form* form) {
  const int p = number_before(form, 2);
  const int f = number_before(form, 1);
  const int lowest_indiv = fleet_value(fleet_field::lowest_indiv);
  const int highest_indiv = fleet_value(fleet_field::highest_indiv);
  const int lowest_group = fleet_value(fleet_field::lowest_group);
  const int highest_group = fleet_value(fleet_field::highest_group);
  const int group_fleet = fleet_value(fleet_field::group_number);
  const bool own_prefix = p == 0 || p == fleet_value(fleet_field::number_prefix);
  char format[160];
  if (own_prefix && f == 0) {
    std::snprintf(format, sizeof format, "%s%s%s",
                  "       Enter a unit  ident number between %d and %d\r",
                  group_fleet != 0 ? "          or a group ident number between %d and %d" : "",
                  p == 0 ? " or nothing" : "");
    return show(help_screen(format, lowest_indiv, highest_indiv, lowest_group, highest_group));
  }
  if (own_prefix && f == fleet_value(fleet_field::fleet_number))
    return show(help_screen("Enter a unit ident number between %d and %d", lowest_indiv,
                            highest_indiv));
  if (own_prefix && f == group_fleet)
    return show(help_screen("Enter a group ident number between %d and %d", lowest_group,
                            highest_group));
  std::snprintf(format, sizeof format, "%s%s",
                "       Enter a unit  ident number between %d and %d or %d and %d\r",
                group_fleet != 0
                    ? "          or a group ident number between %d and %d or %d and %d"
                    : "");
  return show(help_screen(format, indiv_2_low, indiv_2_high, indiv_3_low, indiv_3_high,
                          group_2_low, group_2_high, group_3_low, group_3_high));
}

int16_t fld_help_10_d(Form*) {
  return show(help_screen("Enter a prefix between  %d and  %d", min_prefix, max_prefix));
}

int16_t fld_help_10_e(Form* form) {
  if (number_before(form, 1) == 0)
    return show(help_screen("Enter an ident between the ranges %d-%d for mobiles, or %d-%d for "
                            "short form PSTN, or %d-%d for network services, or leave blank.",
                            min_ident, max_ident, min_pstn, max_pstn, min_service, max_service));
  return show(help_screen("Enter an ident between the ranges %d-%d for mobiles, or %d-%d for "
                          "short form PSTN, or %d-%d for network services.",
                          min_ident, max_ident, min_pstn, max_pstn, min_service, max_service));
}

// The acquisition id: its limit follows the first letter of the cover before it.
int16_t fld_help_16_b(Form* form) {
  const char cover = *static_cast<const char*>(field_before(form, 1));
  if (cover == 'N') return show(help_screen("The acquisition id must be %d", 0));
  int highest = 0;
  if (cover == 'Z') {
    highest = highest_of_length(network_value(netwk_field::zone_length));
  } else if (cover == 'A') {
    highest = highest_of_length(network_value(netwk_field::area_length));
  } else if (cover == 'F') {
    const char type = static_cast<char>(netwk[0][netwk_field::network_type]);
    highest = type == 'R' ? full_regional : type == 'N' ? full_national : 0;
  }
  return show(help_screen("Enter an acquisation id between  0 and %d", highest));
}

int16_t fld_help_64(Form*) {
  const int z = network_value(netwk_field::zone_length);
  if (z > 0) return show(help_screen("Enter a number between  0 and %d", highest_of_length(z)));
  return show(help_screen(
      "No entry except 0 permitted according to network parameter: 'zone length'"));
}
