// Validate functions of the unit pages 1 to 3.
#include "rules/unit_rules.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "convert/ident.h"
#include "convert/item_texts.h"
#include "convert/numbering.h"
#include "rules/field_access.h"

namespace {

// The covers of valid_covers (convert/item_texts.h) by name: those whose id is as
// wide as a network field length, with what is said when that length is too
// large or not set, and the two others.
struct length_cover {
  const char* cover;
  std::size_t length_at;
  const char* too_long;
  const char* not_set;
};
const length_cover length_covers[] = {
    {"ZONE", netwk_field::zone_length, "Zone field length exceeds permissable maximum",
     "Zone field length not yet specified, maximum assumed for now"},
    {"AREA", netwk_field::area_length, "Area field length exceeds permissable maximum",
     "Area field length not yet specified, maximum assumed for now"},
};
constexpr const char* full_cover = "FULL";
constexpr const char* no_cover = "NONE";

limits indiv_numbers(const data_set& set) {
  return {fleet_word(set, fleet_field::lowest_indiv), fleet_word(set, fleet_field::highest_indiv)};
}
limits group_numbers(const data_set& set) {
  return {fleet_word(set, fleet_field::lowest_group), fleet_word(set, fleet_field::highest_group)};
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

// The member of the field's group address or preset.
record_place group_address(record_place field, std::size_t member) {
  return same_entry(field, unit_field::group_addresses, member);
}
record_place preset(record_place field, std::size_t member) {
  return same_entry(field, unit_field::presets, member);
}

// A destination accepted in its first form skips the fields that give it in the
// other form: the cursor goes on after its ident.
verdict destination(bool ok, const std::string& why, record_place ident) {
  verdict v = judge(ok, why);
  if (v.ok) v.field = ident;
  return v;
}

// 0, or a number of the range.
verdict zero_or_in(const data_set& set, record_place field, limits r) {
  const int16_t v = word_at(set, field);
  return judge(v == 0 || within(v, r), "must be 0 or " + bound_text(r));
}

// 0 where the prefix is 0 too, else a number of the range named.
verdict zero_with_zero_prefix_or(const data_set& set, record_place field, record_place prefix,
                                 bool in_range, const std::string& range) {
  return judge(in_range || (word_at(set, field) == 0 && word_at(set, prefix) == 0),
               "must be " + range + ", or 0 with prefix 0");
}

// The width in bits of an acquisition id under the cover, with the network's
// largest field length m; -1 when the cover allows no id, with the reason in v.
// Where a field length is too large or not set, v carries the message that says so.
int id_bits(const data_set& set, const char* cover, int m, verdict& v) {
  for (const length_cover& c : length_covers) {
    if (!is_cover(cover, c.cover)) continue;
    const int16_t length = network_word(set, c.length_at);
    if (length > m) {
      v = refuse(c.too_long);
      v.message = c.too_long;
      return -1;
    }
    if (length <= 0) {
      v.message = c.not_set;
      return m;
    }
    return length;
  }
  if (is_cover(cover, full_cover)) return m;
  if (is_cover(cover, no_cover)) return 0;
  v = refuse("needs a cover: ZONE, AREA, FULL or NONE");
  return -1;
}

}  // namespace

verdict fld_validate_2(data_set& set, record_place field, rule_memory&) {
  const bool two = get_indiv_dial_mode(set) == 2;
  const limits l = two ? numbering::indiv_two : numbering::indiv_three;
  return judge(within(word_at(set, field), l), "must be " + bound_text(l) + " in a fleet of " +
                                                   (two ? "two" : "three") +
                                                   "-digit individual numbers");
}

verdict fld_validate_3_a(data_set& set, record_place field, rule_memory&) {
  const int16_t g = word_at(set, field);
  if (g == 0) return accept();  // the address is given as prefix and ident
  return destination(within(g, group_numbers(set)),
                     "must be 0 or a group number of the fleet, " + bound_text(group_numbers(set)),
                     group_address(field, unit_field::group_address::mpt_ident));
}

verdict fld_validate_3_b(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, numbering::mpt_prefix);
}

verdict fld_validate_3_c(data_set& set, record_place field, rule_memory&) {
  return zero_with_zero_prefix_or(set, field,
                                  group_address(field, unit_field::group_address::mpt_prefix),
                                  within(word_at(set, field), numbering::mobile_ident),
                                  bound_text(numbering::mobile_ident));
}

verdict fld_validate_88(data_set& set, record_place field, rule_memory&) {
  return zero_or_in(set, field, indiv_numbers(set));
}

verdict fld_validate_99(data_set& set, record_place field, rule_memory&) {
  return zero_or_in(set, field,
                    {unit2_word(set, unit2_field::lowest_indiv),
                     fleet_word(set, fleet_field::highest_indiv)});
}

verdict fld_validate_89(data_set& set, record_place field, rule_memory&) {
  return zero_or_in(set, field, group_numbers(set));
}

verdict fld_validate_100(data_set& set, record_place field, rule_memory&) {
  return zero_or_in(set, field,
                    {unit2_word(set, unit2_field::lowest_group),
                     fleet_word(set, fleet_field::highest_group)});
}

verdict fld_validate_105(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, numbering::queue_size);
}

verdict fld_validate_20(data_set& set, record_place field, rule_memory&) {
  return judge(within(word_at(set, field), field_limits::control_category),
               "must be A, B, C or D");
}

verdict fld_validate_10(data_set& set, record_place field, rule_memory&) {
  return judge(one_of(text_at(set, field), single_digit_call_type), "must be SC, ED or LD");
}

verdict fld_validate_10_a(data_set& set, record_place field, rule_memory&) {
  return zero_or_in(set, field, numbering::number_prefix);
}

verdict fld_validate_10_b(data_set& set, record_place field, rule_memory&) {
  return zero_with_zero_prefix_or(set, field, preset(field, unit_field::preset::prefix),
                                  within(word_at(set, field), numbering::fleet_number),
                                  bound_text(numbering::fleet_number));
}

verdict fld_validate_10_c(data_set& set, record_place field, rule_memory&) {
  const int16_t n = word_at(set, field);
  const int16_t f = word_at(set, preset(field, unit_field::preset::fleet_number));
  const int16_t p = word_at(set, preset(field, unit_field::preset::prefix));
  if (n == 0 && f == 0 && p == 0) return accept();  // given as prefix and ident
  const record_place ident = preset(field, unit_field::preset::mpt_ident);
  const int16_t own_fleet = fleet_word(set, fleet_field::fleet_number);
  const int16_t group_fleet = fleet_word(set, fleet_field::group_number);
  const limits indiv = indiv_numbers(set);
  const limits group = group_fleet == 0 ? limits{0, 0} : group_numbers(set);
  if (p == 0 || p == fleet_word(set, fleet_field::number_prefix)) {
    if (f == own_fleet)
      return destination(within(n, indiv),
                         "must be an individual number of the own fleet, " + bound_text(indiv),
                         ident);
    if (f == 0)
      return destination(within(n, group) || within(n, indiv),
                         "must be a number of the own fleet, " + bound_text(indiv) +
                             (group_fleet == 0 ? "" : " or " + bound_text(group)),
                         ident);
    if (f == group_fleet)
      return destination(within(n, group),
                         "must be a group number of the fleet, " + bound_text(group), ident);
  }
  return destination(preset_reaches_fleet(set, p, f, n),
                     "must be a number of fleet " + std::to_string(f) +
                         " whose ident is a mobile ident, under a number prefix of " +
                         bound_text(numbering::number_prefix),
                     ident);
}

verdict fld_validate_10_d(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, numbering::mpt_prefix);
}

verdict fld_validate_10_e(data_set& set, record_place field, rule_memory&) {
  const int16_t v = word_at(set, field);
  return zero_with_zero_prefix_or(
      set, field, preset(field, unit_field::preset::mpt_prefix),
      within(v, numbering::mobile_ident) || within(v, numbering::pstn_ident) ||
          within(v, numbering::service_ident),
      bound_text(numbering::mobile_ident) + ", " + bound_text(numbering::pstn_ident) + " or " +
          bound_text(numbering::service_ident));
}

verdict fld_validate_16_a(data_set& set, record_place field, rule_memory&) {
  const char* cover = text_at(set, field);
  return judge(cover[0] == '\0' || one_of(cover, valid_covers),
               "must be empty, ZONE, AREA, FULL or NONE");
}

verdict fld_validate_16_b(data_set& set, record_place field, rule_memory&) {
  const int16_t a = word_at(set, field);
  const char* cover =
      text_at(set, same_entry(field, unit_field::authorisations, unit_field::authorisation::cover));
  if (cover[0] == '\0' && a == 0) return accept();
  const network_kind* kind = this_network(set);
  if (!kind) {
    verdict v = refuse("needs a network type, N or R");
    v.message = "Invalid network specified";
    return v;
  }
  verdict v;
  const int bits = id_bits(set, cover, kind->field_length.hi, v);
  if (bits < 0) return v;
  if (!fits_bits(a, bits)) {
    const char* message = v.message;
    v = refuse("must be " + bound_text({0, largest_code(bits)}));
    v.message = message;
  }
  return v;
}

verdict fld_validate_64(data_set& set, record_place field, rule_memory&) {
  const int16_t z = network_word(set, netwk_field::zone_length);
  const int16_t v = word_at(set, field);
  return judge(z > 0 ? fits_bits(v, z) : v == 0,
               z > 0 ? "must be " + bound_text({0, largest_code(z)})
                     : "must be 0 while the zone field length is 0");
}
