#include "rules/fleet_network_rules.h"

#include <cstddef>
#include <string>

#include "convert/checks.h"
#include "convert/ident.h"
#include "convert/numbering.h"
#include "data/records.h"
#include "rules/field_access.h"
#include "rules/validate.h"

namespace {

bool is_channel(int v) {
  return v >= network_word(global_records, netwk_field::lowest_channel) &&
         v <= network_word(global_records, netwk_field::highest_channel);
}

// The verdict on a value whose bound the network type gives.
int16_t verdict_for_network(Form* form, limits network_kind::*bound) {
  const network_kind* k = this_network(global_records);
  if (!k) return verdict(form, false, "needs a network type, N or R");
  return verdict(form, within(field_value(form), k->*bound),
                 "must be " + bound_text(k->*bound) + " on a " +
                     (k->type == 'N' ? "national" : "regional") + " network");
}

// Ends the hunt block list: the form goes on after its first field.
int16_t end_block_list(Form* form) {
  form->curfld = 0;
  return 1;
}

}  // namespace

int16_t fld_validate_1(Form* form) { return verdict_within(form, numbering::number_prefix); }

int16_t fld_validate_4(Form* form) { return verdict_within(form, numbering::fleet_number); }

int16_t fld_validate_8(Form* form) {
  // This also refuses a highest number outside 20 to 89 and 200 to 899.
  if (calc_max_indiv_ident(global_records, copy::screen) == -1)
    return verdict(form, false,
                   "must be " + bound_text(numbering::indiv_two) + " or " +
                       bound_text(numbering::indiv_three) + ", the fleet's idents at most " +
                       std::to_string(numbering::last_mobile_ident));
  const bool two_digit = within(field_value(form), numbering::indiv_two);
  put_i16(&global_records.fleet[0][fleet_field::two_digit_indiv], two_digit);
  put_i16(&global_records.fleet[0][fleet_field::lowest_indiv],
          static_cast<int16_t>(two_digit ? numbering::indiv_two.lo : numbering::indiv_three.lo));
  return 1;
}

int16_t fld_validate_5(Form* form) {
  const int16_t g = field_value(form);
  if (g == 0) return 1;  // no group fleet
  if (!within(g, numbering::fleet_number))
    return verdict(form, false, "must be 0 or " + bound_text(numbering::fleet_number));
  const int16_t max_indiv = calc_max_indiv_ident(global_records, copy::screen);
  if (max_indiv == -1) return verdict(form, false, "needs a valid highest individual number");
  // The group fleet's base ident must not fall among the own fleet's individual idents.
  const int16_t own_base = conv_to_base_ident(fleet_word(global_records, fleet_field::fleet_number));
  const int16_t group_base = conv_to_base_ident(g);
  return verdict(form, group_base < own_base || group_base > max_indiv,
                 "its base ident " + std::to_string(group_base) +
                     " must lie outside the fleet's individual idents, " +
                     bound_text({own_base, max_indiv}));
}

int16_t fld_validate_9(Form* form) {
  const int16_t h = field_value(form);
  const int16_t group_fleet = fleet_word(global_records, fleet_field::group_number);
  const int16_t group_base = conv_to_base_ident(group_fleet);
  if (group_base == 0) return verdict(form, h == 0, "must be 0 without a fleet group number");
  const bool two_digit = within(h, numbering::group_two);
  if (!(two_digit || within(h, numbering::group_three)))
    return verdict(form, false,
                   "must be " + bound_text(numbering::group_two) + " or " +
                       bound_text(numbering::group_three));
  // The highest group ident as calc_max_group_ident gives it once the lowest group
  // number (90 or 900, the first of h's band) is stored; worked out here so that a
  // refused h leaves the stored lowest number and flag as they were.
  const auto max_group = group_number_to_ident(h, group_fleet);
  if (!max_group || *max_group > numbering::last_mobile_ident)
    return verdict(form, false,
                   "the group idents must stay at most " +
                       std::to_string(numbering::last_mobile_ident));
  // The own fleet's base ident must not fall among the group idents.
  const int16_t own_base = conv_to_base_ident(fleet_word(global_records, fleet_field::fleet_number));
  if (!verdict(form, group_base > own_base || *max_group < own_base,
               "the group idents " + bound_text({group_base, *max_group}) +
                   " must leave out the fleet's base ident " + std::to_string(own_base)))
    return 0;
  put_i16(&global_records.fleet[0][fleet_field::lowest_group],
          static_cast<int16_t>(two_digit ? numbering::group_two.lo : numbering::group_three.lo));
  put_i16(&global_records.fleet[0][fleet_field::two_digit_group], two_digit);
  return 1;
}

int16_t fld_validate_13(Form* form) {
  const int16_t v = field_value(form);
  const limits indiv{fleet_word(global_records, fleet_field::lowest_indiv), fleet_word(global_records, fleet_field::highest_indiv)};
  return verdict(form, v == 0 || within(v, indiv),
                 "must be 0 or an individual number of the fleet, " + bound_text(indiv));
}

int16_t fld_validate_19_a(Form* form) {
  const char type = field_char(form);
  return verdict(
      form, type == numbering::network_kinds[0].type || type == numbering::network_kinds[1].type,
      "must be N or R");
}

int16_t fld_validate_19_b(Form* form) {
  return verdict_for_network(form, &network_kind::identity);
}

int16_t fld_validate_17_18(Form* form) {
  return verdict_for_network(form, &network_kind::field_length);
}

int16_t fld_validate_40(Form* form) { return verdict_within(form, field_limits::rqr_value); }

int16_t fld_validate_96(Form* form) { return verdict_within(form, field_limits::message_count); }

int16_t fld_validate_101(Form* form) { return verdict_within(form, field_limits::call_time_units); }

int16_t fld_validate_23(Form* form) { return verdict_within(form, numbering::network_channels); }

int16_t fld_validate_24(Form* form) {
  return verdict_within(
      form, {network_word(global_records, netwk_field::lowest_channel), numbering::network_channels.hi});
}

int16_t fld_validate_107(Form* form) {
  return verdict_within(form, field_limits::revalidation_time);
}

int16_t fld_validate_25_a(Form* form) {
  const int16_t v = field_value(form);
  if (v == 0) return end_block_list(form);
  // Above the network's first channel for block 1, above the block before otherwise.
  const int floor = edits(form, &global_records.netwk2[0][netwk2_field::hunt_blocks.at])
                        ? network_word(global_records, netwk_field::lowest_channel) - 1
                        : field_value(form, -1);
  const int16_t highest = network_word(global_records, netwk_field::highest_channel);
  return verdict(form, floor < v && v <= highest,
                 "must be " + bound_text({floor + 1, highest}) + ", or 0 to end the list");
}

int16_t fld_validate_25_b(Form* form) {
  const int16_t v = field_value(form);
  const int16_t highest = network_word(global_records, netwk_field::highest_channel);
  if (!verdict(form, v >= field_value(form, -1) && v <= highest,
               "must be " + bound_text({field_value(form, -1), highest})))
    return 0;
  return v == highest ? end_block_list(form) : 1;
}

int16_t tra_validate_25(Form*) {
  if (close_hunt_block_list(global_records)) return 1;
  return refuse_page(&global_records.netwk2[0][netwk2_field::hunt_blocks.at],
                     "the blocks must each run upward and lie above the block before");
}

int16_t fld_validate_21_a(Form* form) {
  const char type = field_char(form);
  if (type == 0) return 1;
  if (type != 'C' && type != 'T') return verdict(form, false, "must be C, T or empty");
  // A type needs a channel number on the entry before; the first entry has none.
  return verdict(
      form,
      edits(form, &global_records.netwk[0][netwk_field::normal_hunt.entry(0) + netwk_field::hunt_channel::type]) ||
          field_value(form, -1) != 0,
      "a type needs a channel number on the entry before");
}

int16_t fld_validate_21_b(Form* form) {
  const char type = field_char(form, -1);
  const int16_t v = field_value(form);
  if (type == 'C' || type == 'T')
    return verdict(form, is_channel(v),
                   "must be a channel of the network, " +
                       bound_text({network_word(global_records, netwk_field::lowest_channel),
                                   network_word(global_records, netwk_field::highest_channel)}));
  return verdict(form, type == 0 && v == 0, "must be 0 without a channel type");
}

int16_t fld_validate_tc(Form* form) { return verdict_within(form, field_limits::tc); }
int16_t fld_validate_td(Form* form) { return verdict_within(form, field_limits::td); }
int16_t fld_validate_tj_tt(Form* form) { return verdict_within(form, field_limits::tj_tt); }
int16_t fld_validate_tn_ts(Form* form) { return verdict_within(form, field_limits::tn_ts); }
int16_t fld_validate_t(Form* form) { return verdict_within(form, field_limits::ta_to_tw); }
int16_t fld_validate_nt(Form* form) { return verdict_within(form, field_limits::nt); }

int16_t fld_validate_71(Form* form) {
  const int16_t v = field_value(form);
  return verdict(form, v == 0 || within(v, numbering::call_time_limit),
                 "must be 0 or " + bound_text(numbering::call_time_limit));
}

int16_t fld_validate_nv(Form* form) { return verdict_within(form, field_limits::nv); }
int16_t fld_validate_n(Form* form) { return verdict_within(form, field_limits::error_parameter); }
