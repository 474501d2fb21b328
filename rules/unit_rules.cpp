// Validate functions of the unit pages 1 to 3.
#include "rules/unit_rules.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "convert/ident.h"
#include "convert/numbering.h"
#include "data/records.h"
#include "rules/field_access.h"
#include "rules/validate.h"

namespace {

// The covers whose id is as wide as a network field length, and what is said when
// that length is too large or not set.
struct length_cover {
  const char* cover;
  std::size_t length_at;
  const char* too_long;
  const char* not_set;
};
const length_cover length_covers[] = {
    {valid_covers[0], netwk_field::zone_length, "Zone field length exceeds permissable maximum",
     "Zone field length not yet specified, maximum assumed for now"},
    {valid_covers[1], netwk_field::area_length, "Area field length exceeds permissable maximum",
     "Area field length not yet specified, maximum assumed for now"},
};
const char* const full_cover = valid_covers[2];
const char* const no_cover = valid_covers[3];

limits indiv_numbers() {
  return {fleet_word(global_records, fleet_field::lowest_indiv), fleet_word(global_records, fleet_field::highest_indiv)};
}
limits group_numbers() {
  return {fleet_word(global_records, fleet_field::lowest_group), fleet_word(global_records, fleet_field::highest_group)};
}

// Whether the text s is the cover t; reads no further into s than a cover's area.
bool is_cover(const char* s, const char* t) {
  return std::strncmp(s, t, sizeof valid_covers[0]) == 0;
}

// Whether the text s is one of the table's; reads no further into s than an entry.
template <std::size_t N, std::size_t L>
bool one_of(const char* s, const char (&table)[N][L]) {
  for (const char* t : table)
    if (std::strncmp(s, t, L) == 0) return true;
  return false;
}

// A destination accepted in its first fields moves the cursor past the two fields
// that give it in the other form.
int16_t destination(Form* form, bool ok, const std::string& why) {
  if (!verdict(form, ok, why)) return 0;
  form->curfld = static_cast<int16_t>(form->curfld + 2);
  return 1;
}

// 0, or a number of the range.
int16_t zero_or_in(Form* form, limits r) {
  const int16_t v = field_value(form);
  return verdict(form, v == 0 || within(v, r), "must be 0 or " + bound_text(r));
}

// 0 where the prefix before is 0 too, else a number of the range named.
int16_t zero_with_zero_prefix_or(Form* form, bool in_range, const std::string& range) {
  return verdict(form, in_range || (field_value(form) == 0 && field_value(form, -1) == 0),
                 "must be " + range + ", or 0 with prefix 0");
}

// The width in bits of an acquisition id under the cover, with the network's
// largest field length m; -1 when the cover allows no id, with the reason in why.
// Says on the status line where a field length is too large or not set.
int id_bits(const char* cover, int m, std::string& why) {
  for (const length_cover& c : length_covers) {
    if (!is_cover(cover, c.cover)) continue;
    const int16_t length = network_word(global_records, c.length_at);
    if (length > m) {
      rule_message(c.too_long);
      why = c.too_long;
      return -1;
    }
    if (length <= 0) {
      rule_message(c.not_set);
      return m;
    }
    return length;
  }
  if (is_cover(cover, full_cover)) return m;
  if (is_cover(cover, no_cover)) return 0;
  why = "needs a cover: ZONE, AREA, FULL or NONE";
  return -1;
}

}  // namespace

int16_t fld_validate_2(Form* form) {
  const bool two = get_indiv_dial_mode(global_records) == 2;
  const limits l = two ? numbering::indiv_two : numbering::indiv_three;
  return verdict(form, within(field_value(form), l),
                 "must be " + bound_text(l) + " in a fleet of " + (two ? "two" : "three") +
                     "-digit individual numbers");
}

int16_t fld_validate_3_a(Form* form) {
  const int16_t g = field_value(form);
  if (g == 0) return 1;  // the address is given as prefix and ident
  return destination(form, within(g, group_numbers()),
                     "must be 0 or a group number of the fleet, " + bound_text(group_numbers()));
}

int16_t fld_validate_3_b(Form* form) { return verdict_within(form, numbering::mpt_prefix); }

int16_t fld_validate_3_c(Form* form) {
  return zero_with_zero_prefix_or(form, within(field_value(form), numbering::mobile_ident),
                                  bound_text(numbering::mobile_ident));
}

int16_t fld_validate_88(Form* form) { return zero_or_in(form, indiv_numbers()); }

int16_t fld_validate_99(Form* form) {
  return zero_or_in(
      form, {unit2_word(global_records, unit2_field::lowest_indiv), fleet_word(global_records, fleet_field::highest_indiv)});
}

int16_t fld_validate_89(Form* form) { return zero_or_in(form, group_numbers()); }

int16_t fld_validate_100(Form* form) {
  return zero_or_in(
      form, {unit2_word(global_records, unit2_field::lowest_group), fleet_word(global_records, fleet_field::highest_group)});
}

int16_t fld_validate_105(Form* form) { return verdict_within(form, numbering::queue_size); }

int16_t fld_validate_20(Form* form) {
  return verdict(form, within(field_value(form), field_limits::control_category),
                 "must be A, B, C or D");
}

int16_t fld_validate_10(Form* form) {
  return verdict(form, one_of(field_text(form), single_digit_call_type), "must be SC, ED or LD");
}

int16_t fld_validate_10_a(Form* form) { return zero_or_in(form, numbering::number_prefix); }

int16_t fld_validate_10_b(Form* form) {
  return zero_with_zero_prefix_or(form, within(field_value(form), numbering::fleet_number),
                                  bound_text(numbering::fleet_number));
}

int16_t fld_validate_10_c(Form* form) {
  const int16_t n = field_value(form), f = field_value(form, -1), p = field_value(form, -2);
  if (n == 0 && f == 0 && p == 0) return 1;  // the destination is given as prefix and ident
  const int16_t own_fleet = fleet_word(global_records, fleet_field::fleet_number);
  const int16_t group_fleet = fleet_word(global_records, fleet_field::group_number);
  const limits indiv = indiv_numbers();
  const limits group = group_fleet == 0 ? limits{0, 0} : group_numbers();
  if (p == 0 || p == fleet_word(global_records, fleet_field::number_prefix)) {
    if (f == own_fleet)
      return destination(form, within(n, indiv),
                         "must be an individual number of the own fleet, " + bound_text(indiv));
    if (f == 0)
      return destination(form, within(n, group) || within(n, indiv),
                         "must be a number of the own fleet, " + bound_text(indiv) +
                             (group_fleet == 0 ? "" : " or " + bound_text(group)));
    if (f == group_fleet)
      return destination(form, within(n, group),
                         "must be a group number of the fleet, " + bound_text(group));
  }
  return destination(form, preset_reaches_fleet(global_records, p, f, n),
                     "must be a number of fleet " + std::to_string(f) +
                         " whose ident is a mobile ident, under a number prefix of " +
                         bound_text(numbering::number_prefix));
}

int16_t fld_validate_10_d(Form* form) { return verdict_within(form, numbering::mpt_prefix); }

int16_t fld_validate_10_e(Form* form) {
  const int16_t v = field_value(form);
  return zero_with_zero_prefix_or(
      form,
      within(v, numbering::mobile_ident) || within(v, numbering::pstn_ident) ||
          within(v, numbering::service_ident),
      bound_text(numbering::mobile_ident) + ", " + bound_text(numbering::pstn_ident) + " or " +
          bound_text(numbering::service_ident));
}

int16_t fld_validate_16_a(Form* form) {
  const char* cover = field_text(form);
  return verdict(form, cover[0] == '\0' || one_of(cover, valid_covers),
                 "must be empty, ZONE, AREA, FULL or NONE");
}

int16_t fld_validate_16_b(Form* form) {
  const int16_t a = field_value(form);
  const char* cover = field_text(form, -1);
  if (cover[0] == '\0' && a == 0) return 1;
  const network_kind* kind = this_network(global_records);
  if (!kind) {
    rule_message("Invalid network specified");
    return verdict(form, false, "needs a network type, N or R");
  }
  std::string why;
  const int bits = id_bits(cover, kind->field_length.hi, why);
  if (bits >= 0) why = "must be " + bound_text({0, largest_code(bits)});
  return verdict(form, bits >= 0 && fits_bits(a, bits), why);
}

int16_t fld_validate_64(Form* form) {
  const int16_t z = network_word(global_records, netwk_field::zone_length);
  return verdict(form, z > 0 ? fits_bits(field_value(form), z) : field_value(form) == 0,
                 z > 0 ? "must be " + bound_text({0, largest_code(z)})
                       : "must be 0 while the zone field length is 0");
}
