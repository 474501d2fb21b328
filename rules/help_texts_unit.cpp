// Help texts of the unit pages 1 to 3.
#include <cstddef>
#include <cstdio>

#include "convert/ident.h"
#include "convert/numbering.h"
#include "data/records.h"
#include "rules/field_access.h"
#include "rules/help_texts.h"
#include "rules/help_window.h"
#include "rules/page_context.h"

int16_t fld_help_2(Form* form) {
  const int lowest =
      get_indiv_dial_mode(set_of(form)) == 2 ? numbering::indiv_two.lo : numbering::indiv_three.lo;
  return kept_help(help_screen(form, "Enter a number between %d and %d", lowest,
                               fleet_word(set_of(form), fleet_field::highest_indiv)));
}

int16_t fld_help_3_a(Form* form) {
  if (fleet_word(set_of(form), fleet_field::group_number) == 0)
    return kept_help(help_screen(form, "No entry permitted"));
  return kept_help(help_screen(form, "Enter a number between %d and %d",
                               fleet_word(set_of(form), fleet_field::lowest_group),
                               fleet_word(set_of(form), fleet_field::highest_group)));
}

int16_t fld_help_3_b(Form* form) {
  return kept_help(help_screen(form, "Enter a prefix between %d and %d", numbering::mpt_prefix.lo,
                               numbering::mpt_prefix.hi));
}

int16_t fld_help_3_c(Form* form) {
  if (entry_word(form, unit_field::group_addresses, 0, unit_field::group_address::mpt_prefix) == 0)
    return kept_help(help_screen(form, "Enter an ident between %d and %d  or nothing",
                                 numbering::mobile_ident.lo, numbering::mobile_ident.hi));
  return kept_help(help_screen(form, "Enter an ident between the ranges %d and %d",
                               numbering::mobile_ident.lo, numbering::mobile_ident.hi));
}

int16_t fld_help_88(Form* form) {
  return range_help(form, fleet_word(set_of(form), fleet_field::lowest_indiv),
                    fleet_word(set_of(form), fleet_field::highest_indiv));
}

int16_t fld_help_99(Form* form) {
  return range_help(form, unit2_word(set_of(form), unit2_field::lowest_indiv),
                    fleet_word(set_of(form), fleet_field::highest_indiv));
}

int16_t fld_help_89(Form* form) {
  return range_help(form, fleet_word(set_of(form), fleet_field::lowest_group),
                    fleet_word(set_of(form), fleet_field::highest_group));
}

int16_t fld_help_100(Form* form) {
  return range_help(form, unit2_word(set_of(form), unit2_field::lowest_group),
                    fleet_word(set_of(form), fleet_field::highest_group));
}

int16_t fld_help_105(Form* form) {
  return kept_help(help_screen(form, "Enter a value between %d..%d for call queue size.",
                               numbering::queue_size.lo, numbering::queue_size.hi));
}

int16_t fld_help_20(Form* form) {
  constexpr limits c = field_limits::control_category;
  static_assert(c.hi - c.lo == 3, "the text names four categories");
  return kept_help(
      help_screen(form, "Enter '%c', '%c', '%c', or '%c'", c.lo, c.lo + 1, c.lo + 2, c.hi));
}

int16_t help_pstn(Form* form) {
  return kept_help(help_screen(form, "Is the radio permitted to make PSTN calls ? (Y or N)"));
}

int16_t fld_help_10_a(Form* form) {
  return kept_help(help_screen(form, " Enter a number prefix between  %d and %d   or   nothing",
                               numbering::number_prefix.lo, numbering::number_prefix.hi));
}

int16_t fld_help_10_b(Form* form) {
  constexpr limits f = numbering::fleet_number;
  if (entry_word(form, unit_field::presets, 0, unit_field::preset::prefix) == 0)
    return kept_help(help_screen(
        form, "Enter a number fleet number between  %d and %d   or   nothing", f.lo, f.hi));
  return kept_help(help_screen(form, "Enter a number fleet number between  %d and %d", f.lo, f.hi));
}

// The number of a preset: which numbers the text offers depends on the preset's
// prefix p and fleet number f.
int16_t fld_help_10_c(Form* form) {
  const int p = entry_word(form, unit_field::presets, 0, unit_field::preset::prefix);
  const int f = entry_word(form, unit_field::presets, 0, unit_field::preset::fleet_number);
  const int lowest_indiv = fleet_word(set_of(form), fleet_field::lowest_indiv);
  const int highest_indiv = fleet_word(set_of(form), fleet_field::highest_indiv);
  const int lowest_group = fleet_word(set_of(form), fleet_field::lowest_group);
  const int highest_group = fleet_word(set_of(form), fleet_field::highest_group);
  const int group_fleet = fleet_word(set_of(form), fleet_field::group_number);
  const bool own_prefix = p == 0 || p == fleet_word(set_of(form), fleet_field::number_prefix);
  char format[160];
  if (own_prefix && f == 0) {
    std::snprintf(format, sizeof format, "%s%s%s",
                  "       Enter a unit  ident number between %d and %d\r",
                  group_fleet != 0 ? "          or a group ident number between %d and %d" : "",
                  p == 0 ? " or nothing" : "");
    return kept_help(
        help_screen(form, format, lowest_indiv, highest_indiv, lowest_group, highest_group));
  }
  if (own_prefix && f == fleet_word(set_of(form), fleet_field::fleet_number))
    return kept_help(help_screen(form, "Enter a unit ident number between %d and %d", lowest_indiv,
                                 highest_indiv));
  if (own_prefix && f == group_fleet)
    return kept_help(help_screen(form, "Enter a group ident number between %d and %d", lowest_group,
                                 highest_group));
  std::snprintf(
      format, sizeof format, "%s%s",
      "       Enter a unit  ident number between %d and %d or %d and %d\r",
      group_fleet != 0 ? "          or a group ident number between %d and %d or %d and %d" : "");
  return kept_help(help_screen(form, format, numbering::indiv_two.lo, numbering::indiv_two.hi,
                               numbering::indiv_three.lo, numbering::indiv_three.hi,
                               numbering::group_two.lo, numbering::group_two.hi,
                               numbering::group_three.lo, numbering::group_three.hi));
}

int16_t fld_help_10_d(Form* form) {
  return kept_help(help_screen(form, "Enter a prefix between  %d and  %d", numbering::mpt_prefix.lo,
                               numbering::mpt_prefix.hi));
}

int16_t fld_help_10_e(Form* form) {
  if (entry_word(form, unit_field::presets, 0, unit_field::preset::mpt_prefix) == 0)
    return kept_help(help_screen(
        form,
        "Enter an ident between the ranges %d-%d for mobiles, or %d-%d for "
        "short form PSTN, or %d-%d for network services, or leave blank.",
        numbering::mobile_ident.lo, numbering::mobile_ident.hi, numbering::pstn_ident.lo,
        numbering::pstn_ident.hi, numbering::service_ident.lo, numbering::service_ident.hi));
  return kept_help(help_screen(form,
                               "Enter an ident between the ranges %d-%d for mobiles, or %d-%d for "
                               "short form PSTN, or %d-%d for network services.",
                               numbering::mobile_ident.lo, numbering::mobile_ident.hi,
                               numbering::pstn_ident.lo, numbering::pstn_ident.hi,
                               numbering::service_ident.lo, numbering::service_ident.hi));
}

// The acquisition id: its limit follows the first letter of its cover.
int16_t fld_help_16_b(Form* form) {
  const char cover = char_at(
      set_of(form), entry_place(form, unit_field::authorisations, 0, unit_field::authorisation::cover));
  if (cover == 'N') return kept_help(help_screen(form, "The acquisition id must be %d", 0));
  int highest = 0;
  if (cover == 'Z') {
    highest = largest_code(network_word(set_of(form), netwk_field::zone_length));
  } else if (cover == 'A') {
    highest = largest_code(network_word(set_of(form), netwk_field::area_length));
  } else if (cover == 'F') {
    const network_kind* kind = this_network(set_of(form));
    highest = kind ? largest_code(kind->field_length.hi) : 0;
  }
  return kept_help(help_screen(form, "Enter an acquisation id between  0 and %d", highest));
}

int16_t fld_help_64(Form* form) {
  const int z = network_word(set_of(form), netwk_field::zone_length);
  if (z > 0)
    return kept_help(help_screen(form, "Enter a number between  0 and %d", largest_code(z)));
  return kept_help(help_screen(
      form, "No entry except 0 permitted according to network parameter: 'zone length'"));
}
