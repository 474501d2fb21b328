#include "rules/fleet_network_rules.h"

#include <cstddef>
#include <string>

#include "convert/checks.h"
#include "convert/ident.h"
#include "convert/numbering.h"
#include "rules/field_access.h"

namespace {

constexpr record_place network_lowest = netwk_record + netwk_field::lowest_channel;

bool is_channel(const data_set& set, int v) {
  return v >= network_word(set, netwk_field::lowest_channel) &&
         v <= network_word(set, netwk_field::highest_channel);
}

// The verdict on a value whose bound the network type gives.
verdict judge_for_network(const data_set& set, record_place field, limits network_kind::*bound) {
  const network_kind* k = this_network(set);
  if (!k) return refuse("needs a network type, N or R");
  return judge(within(word_at(set, field), k->*bound),
               "must be " + bound_text(k->*bound) + " on a " +
                   (k->type == 'N' ? "national" : "regional") + " network");
}

// Ends the hunt block list: the cursor goes back up, on after the network's
// lowest channel.
verdict end_block_list() {
  verdict v;
  v.field = network_lowest;
  return v;
}

// A member of the field's non-applicable hunt block.
record_place hunt_block(record_place field, std::size_t member) {
  return same_entry(field, netwk2_field::hunt_blocks, member);
}

// A member of the field's normal hunt channel entry.
record_place hunt_channel(record_place field, int k, std::size_t member) {
  return entry_member(field, netwk_field::normal_hunt, k, member);
}

}  // namespace

verdict fld_validate_1(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, numbering::number_prefix);
}

verdict fld_validate_4(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, numbering::fleet_number);
}

verdict fld_validate_8(data_set& set, record_place field, rule_memory&) {
  // This also refuses a highest number outside 20 to 89 and 200 to 899.
  if (calc_max_indiv_ident(set, copy::screen) == -1)
    return refuse("must be " + bound_text(numbering::indiv_two) + " or " +
                  bound_text(numbering::indiv_three) + ", the fleet's idents at most " +
                  std::to_string(numbering::last_mobile_ident));
  const bool two_digit = within(word_at(set, field), numbering::indiv_two);
  put_i16(&set.fleet[0][fleet_field::two_digit_indiv], two_digit);
  put_i16(&set.fleet[0][fleet_field::lowest_indiv],
          static_cast<int16_t>(two_digit ? numbering::indiv_two.lo : numbering::indiv_three.lo));
  return accept();
}

verdict fld_validate_5(data_set& set, record_place field, rule_memory&) {
  const int16_t g = word_at(set, field);
  if (g == 0) return accept();  // no group fleet
  if (!within(g, numbering::fleet_number))
    return refuse("must be 0 or " + bound_text(numbering::fleet_number));
  const int16_t max_indiv = calc_max_indiv_ident(set, copy::screen);
  if (max_indiv == -1) return refuse("needs a valid highest individual number");
  // The group fleet's base ident must not fall among the own fleet's individual idents.
  const int16_t own_base = conv_to_base_ident(fleet_word(set, fleet_field::fleet_number));
  const int16_t group_base = conv_to_base_ident(g);
  return judge(group_base < own_base || group_base > max_indiv,
               "its base ident " + std::to_string(group_base) +
                   " must lie outside the fleet's individual idents, " +
                   bound_text({own_base, max_indiv}));
}

verdict fld_validate_9(data_set& set, record_place field, rule_memory&) {
  const int16_t h = word_at(set, field);
  const int16_t group_fleet = fleet_word(set, fleet_field::group_number);
  const int16_t group_base = conv_to_base_ident(group_fleet);
  if (group_base == 0) return judge(h == 0, "must be 0 without a fleet group number");
  const bool two_digit = within(h, numbering::group_two);
  if (!(two_digit || within(h, numbering::group_three)))
    return refuse("must be " + bound_text(numbering::group_two) + " or " +
                  bound_text(numbering::group_three));
  // The highest group ident as calc_max_group_ident gives it once the lowest group
  // number (90 or 900, the first of h's band) is stored; worked out here so that a
  // refused h leaves the stored lowest number and flag as they were.
  const auto max_group = group_number_to_ident(h, group_fleet);
  if (!max_group || *max_group > numbering::last_mobile_ident)
    return refuse("the group idents must stay at most " +
                  std::to_string(numbering::last_mobile_ident));
  // The own fleet's base ident must not fall among the group idents.
  const int16_t own_base = conv_to_base_ident(fleet_word(set, fleet_field::fleet_number));
  if (!(group_base > own_base || *max_group < own_base))
    return refuse("the group idents " + bound_text({group_base, *max_group}) +
                  " must leave out the fleet's base ident " + std::to_string(own_base));
  put_i16(&set.fleet[0][fleet_field::lowest_group],
          static_cast<int16_t>(two_digit ? numbering::group_two.lo : numbering::group_three.lo));
  put_i16(&set.fleet[0][fleet_field::two_digit_group], two_digit);
  return accept();
}

verdict fld_validate_13(data_set& set, record_place field, rule_memory&) {
  const int16_t v = word_at(set, field);
  const limits indiv{fleet_word(set, fleet_field::lowest_indiv),
                     fleet_word(set, fleet_field::highest_indiv)};
  return judge(v == 0 || within(v, indiv),
               "must be 0 or an individual number of the fleet, " + bound_text(indiv));
}

verdict fld_validate_19_a(data_set& set, record_place field, rule_memory&) {
  const char type = char_at(set, field);
  return judge(type == numbering::network_kinds[0].type || type == numbering::network_kinds[1].type,
               "must be N or R");
}

verdict fld_validate_19_b(data_set& set, record_place field, rule_memory&) {
  return judge_for_network(set, field, &network_kind::identity);
}

verdict fld_validate_17_18(data_set& set, record_place field, rule_memory&) {
  return judge_for_network(set, field, &network_kind::field_length);
}

verdict fld_validate_40(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::rqr_value);
}

verdict fld_validate_96(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::message_count);
}

verdict fld_validate_101(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::call_time_units);
}

verdict fld_validate_23(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, numbering::network_channels);
}

verdict fld_validate_24(data_set& set, record_place field, rule_memory&) {
  return judge_within(
      set, field, {network_word(set, netwk_field::lowest_channel), numbering::network_channels.hi});
}

verdict fld_validate_107(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::revalidation_time);
}

verdict fld_validate_25_a(data_set& set, record_place field, rule_memory&) {
  const int16_t v = word_at(set, field);
  if (v == 0) return end_block_list();
  // Above the network's first channel for block 1, above the block before otherwise.
  const int k = entry_index(field, netwk2_field::hunt_blocks);
  const int floor = k == 0 ? network_word(set, netwk_field::lowest_channel) - 1
                           : word_at(set, entry_member(field, netwk2_field::hunt_blocks, k - 1,
                                                       netwk2_field::hunt_block::highest));
  const int16_t highest = network_word(set, netwk_field::highest_channel);
  return judge(floor < v && v <= highest,
               "must be " + bound_text({floor + 1, highest}) + ", or 0 to end the list");
}

verdict fld_validate_25_b(data_set& set, record_place field, rule_memory&) {
  const int16_t v = word_at(set, field);
  const int16_t lowest = word_at(set, hunt_block(field, netwk2_field::hunt_block::lowest));
  const int16_t highest = network_word(set, netwk_field::highest_channel);
  if (!(v >= lowest && v <= highest)) return refuse("must be " + bound_text({lowest, highest}));
  return v == highest ? end_block_list() : accept();
}

verdict tra_validate_25(data_set& set, rule_memory&) {
  if (close_hunt_block_list(set)) return accept();
  verdict v =
      refuse("the blocks must each run upward and lie above the block before", refusal_shown::beep);
  v.field = netwk2_record + netwk2_field::hunt_blocks.at;
  return v;
}

verdict fld_validate_21_a(data_set& set, record_place field, rule_memory&) {
  const char type = char_at(set, field);
  if (type == 0) return accept();
  if (type != 'C' && type != 'T') return refuse("must be C, T or empty");
  // A type needs a channel number on the entry before; the first entry has none.
  const int k = entry_index(field, netwk_field::normal_hunt);
  return judge(
      k == 0 || word_at(set, hunt_channel(field, k - 1, netwk_field::hunt_channel::channel)) != 0,
      "a type needs a channel number on the entry before");
}

verdict fld_validate_21_b(data_set& set, record_place field, rule_memory&) {
  const int k = entry_index(field, netwk_field::normal_hunt);
  const char type = char_at(set, hunt_channel(field, k, netwk_field::hunt_channel::type));
  const int16_t v = word_at(set, field);
  if (type == 'C' || type == 'T')
    return judge(is_channel(set, v),
                 "must be a channel of the network, " +
                     bound_text({network_word(set, netwk_field::lowest_channel),
                                 network_word(set, netwk_field::highest_channel)}));
  return judge(type == 0 && v == 0, "must be 0 without a channel type");
}

verdict fld_validate_tc(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::tc);
}
verdict fld_validate_td(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::td);
}
verdict fld_validate_tj_tt(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::tj_tt);
}
verdict fld_validate_tn_ts(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::tn_ts);
}
verdict fld_validate_t(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::ta_to_tw);
}
verdict fld_validate_nt(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::nt);
}

verdict fld_validate_71(data_set& set, record_place field, rule_memory&) {
  const int16_t v = word_at(set, field);
  return judge(v == 0 || within(v, numbering::call_time_limit),
               "must be 0 or " + bound_text(numbering::call_time_limit));
}

verdict fld_validate_nv(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::nv);
}
verdict fld_validate_n(data_set& set, record_place field, rule_memory&) {
  return judge_within(set, field, field_limits::error_parameter);
}
