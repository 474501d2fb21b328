#include "convert/checks.h"

#include <cstddef>
#include <cstring>
#include <optional>

#include "convert/ident.h"
#include "convert/item_fields.h"
#include "convert/item_texts.h"
#include "convert/numbering.h"
#include "convert/radio_types.h"
#include "convert/round.h"
#include "data/records.h"

const char msg_22[] = "Number of Hunt Channels Programmed";

namespace {

using namespace numbering;
using namespace field_limits;

// The in-fleet numbers of the screen fleet's numbering width.
limits indiv_band(const data_set& s) {
  return get_indiv_dial_mode(s) == 2 ? indiv_two : indiv_three;
}
limits group_band(const data_set& s) {
  return get_group_dial_mode(s) == 2 ? group_two : group_three;
}
limits fleet_indiv(const data_set& s) {
  return {fleet_word(s, fleet_field::lowest_indiv), fleet_word(s, fleet_field::highest_indiv)};
}
limits fleet_groups(const data_set& s) {
  return {fleet_word(s, fleet_field::lowest_group), fleet_word(s, fleet_field::highest_group)};
}
int16_t group_base(const data_set& s) {
  return conv_to_base_ident(fleet_word(s, fleet_field::group_number));
}

// The item's named text, compared no further than the text's size.
bool is_text(const item_ref& f, std::string_view name, const char* text, std::size_t size) {
  const uint8_t* at = f.screen(name);
  return at != nullptr && std::strncmp(reinterpret_cast<const char*>(at), text, size) == 0;
}

// Whether the value lies among the network's channels.
bool is_channel(const data_set& s, int v) {
  return within(v, {network_word(s, netwk_field::lowest_channel),
                    network_word(s, netwk_field::highest_channel)});
}

// An ident a preset may call in MPT 1327 form.
bool callable_ident(int ident) {
  return within(ident, mobile_ident) || within(ident, pstn_ident) || within(ident, service_ident);
}

// An acquisition id or home zone against the network's largest field length: a
// field length above 0 and not above the largest, and a code that fits it.
bool fits_length(int v, int16_t length, const network_kind& kind) {
  return length > 0 && length <= kind.field_length.hi && fits_bits(v, length);
}

// The range of the numbers a radio may call, lowest and highest in unit2.
bool callable_range(const data_set& s, std::size_t lowest, std::size_t highest,
                    limits fleet_numbers) {
  const int16_t lo = unit2_word(s, lowest), hi = unit2_word(s, highest);
  if (hi < lo) return false;
  return (lo == 0 && hi == 0) || (within(lo, fleet_numbers) && within(hi, fleet_numbers));
}

uint8_t* hunt_block(data_set& s, int k) {
  return s.copy_of(REC_NETWK2, copy::screen) + netwk2_field::hunt_blocks.entry(k);
}
int16_t block_word(data_set& s, int k, std::size_t within_block) {
  return get_i16(hunt_block(s, k) + within_block);
}

}  // namespace

bool check_fails(const item_ref& item) {
  return is_programmed_item(*item.row) && item.row->check != nullptr && !item.row->check(item);
}

bool close_hunt_block_list(data_set& s) {
  using netwk2_field::hunt_block::highest, netwk2_field::hunt_block::lowest;
  const int16_t last_channel = network_word(s, netwk_field::highest_channel);
  const int blocks = netwk2_field::hunt_blocks.count;
  int used = 0;
  while (used < blocks && block_word(s, used, lowest) != 0) {
    ++used;
    if (used > 1 && block_word(s, used - 1, highest) == last_channel) break;
  }
  for (int k = used; k < blocks; ++k)
    for (std::size_t at : {lowest, highest}) put_i16(hunt_block(s, k) + at, 0);
  for (int k = 0; k < used; ++k) {
    if (block_word(s, k, highest) < block_word(s, k, lowest)) return false;
    if (k > 0 && block_word(s, k, lowest) <= block_word(s, k - 1, highest)) return false;
  }
  return true;
}

bool pre_tx_check_1(const item_ref& f) { return within(screen_word(f), number_prefix); }
bool pre_tx_check_4(const item_ref& f) { return within(screen_word(f), fleet_number); }

bool pre_tx_check_5(const item_ref& f) {
  const int16_t g = screen_word(f);
  if (g == 0) return true;  // no group fleet
  const int16_t max_indiv = calc_max_indiv_ident(*f.set, copy::screen);
  if (!within(g, fleet_number) || max_indiv == -1) return false;
  // The group idents may not start among the own fleet's individual idents.
  const int16_t base = conv_to_base_ident(g);
  return base < conv_to_base_ident(fleet_word(*f.set, fleet_field::fleet_number)) ||
         base > max_indiv;
}

bool pre_tx_check_8(const item_ref& f) {
  const int16_t v = screen_word(f);
  return v >= fleet_word(*f.set, fleet_field::lowest_indiv) && within(v, indiv_band(*f.set));
}

bool pre_tx_check_9(const item_ref& f) {
  const int16_t v = screen_word(f);
  if (group_base(*f.set) == 0) return v == 0;
  return v >= fleet_word(*f.set, fleet_field::lowest_group) && within(v, group_band(*f.set));
}

bool pre_tx_check_13(const item_ref& f) {
  return screen_word(f) == 0 || within(screen_word(f), indiv_band(*f.set));
}

bool pre_tx_check_flag(const item_ref& f) { return screen_word(f) == 0 || screen_word(f) == 1; }

bool pre_tx_check_2(const item_ref& f) { return within(screen_word(f), indiv_band(*f.set)); }

bool pre_tx_check_3(const item_ref& f) {
  const int16_t number = screen_word(f, "number");
  const int16_t prefix = screen_word(f, "mpt_prefix"), ident = screen_word(f, "mpt_ident");
  if (number != 0) return group_base(*f.set) != 0 && within(number, group_band(*f.set));
  return (prefix == 0 && ident == 0) || (within(prefix, mpt_prefix) && within(ident, mobile_ident));
}

bool pre_tx_check_20(const item_ref& f) { return within(screen_word(f), control_category); }
bool pre_tx_check_105(const item_ref& f) { return within(screen_word(f), queue_size); }

bool pre_tx_check_10(const item_ref& f) {
  bool typed = false;
  for (const char* type : single_digit_call_type)
    typed |= is_text(f, "call_type", type, sizeof single_digit_call_type[0]);
  if (!typed) return false;
  const int16_t pa = screen_word(f, "prefix"), fa = screen_word(f, "fleet");
  const int16_t number = screen_word(f, "number");
  if (pa == 0 && fa == 0 && number == 0) {  // the MPT 1327 form
    const int16_t prefix = screen_word(f, "mpt_prefix"), ident = screen_word(f, "mpt_ident");
    return (prefix == 0 && ident == 0) || (within(prefix, mpt_prefix) && callable_ident(ident));
  }
  return preset_reaches_fleet(*f.set, pa, fa, number);
}

bool pre_tx_check_16(const item_ref& f) {
  const network_kind* kind = this_network(*f.set);
  if (kind == nullptr) return false;
  const int16_t id = screen_word(f, "code");
  const char *const zone = valid_covers[0], *const area = valid_covers[1];
  const char *const full = valid_covers[2], *const none = valid_covers[3];
  constexpr std::size_t size = sizeof valid_covers[0];
  const auto cover = [&f](const char* text) { return is_text(f, "cover", text, size); };
  if (cover("") || cover(none)) return id == 0;
  if (cover(zone)) return fits_length(id, network_word(*f.set, netwk_field::zone_length), *kind);
  if (cover(area)) return fits_length(id, network_word(*f.set, netwk_field::area_length), *kind);
  return cover(full) && fits_bits(id, kind->field_length.hi);
}

bool pre_tx_check_64(const item_ref& f) {
  const network_kind* kind = this_network(*f.set);
  if (kind == nullptr) return false;
  const int16_t zone = network_word(*f.set, netwk_field::zone_length);
  if (zone <= 0) return screen_word(f) == 0;
  return fits_length(screen_word(f), zone, *kind);
}

bool pre_tx_check_88_99(const item_ref& f) {
  return callable_range(*f.set, unit2_field::lowest_indiv, unit2_field::highest_indiv,
                        fleet_indiv(*f.set));
}
bool pre_tx_check_89_100(const item_ref& f) {
  return callable_range(*f.set, unit2_field::lowest_group, unit2_field::highest_group,
                        fleet_groups(*f.set));
}

bool pre_tx_check_19(const item_ref& f) {
  const network_kind* kind = this_network(*f.set);
  return kind != nullptr && within(screen_word(f, "identity"), kind->identity);
}

bool pre_tx_check_17_18(const item_ref& f) {
  const network_kind* kind = this_network(*f.set);
  return kind != nullptr && within(screen_word(f), kind->field_length);
}

bool pre_tx_check_40(const item_ref& f) { return within(screen_word(f), rqr_value); }
bool pre_tx_check_96(const item_ref& f) { return within(screen_word(f), message_count); }
bool pre_tx_check_101(const item_ref& f) { return within(screen_word(f), call_time_units); }
bool pre_tx_check_23_24(const item_ref& f) { return within(screen_word(f), network_channels); }

bool pre_tx_check_22(const item_ref& f) {
  using netwk_field::normal_hunt, netwk_field::hunt_channel::channel,
      netwk_field::hunt_channel::type;
  int count = 0;
  while (count < normal_hunt.count) {
    const uint8_t* entry = f.set->copy_of(REC_NETWK, copy::screen) + normal_hunt.entry(count);
    if (get_i16(entry + type) == 0 || get_i16(entry + channel) == 0) break;
    ++count;
  }
  uint8_t* at = f.screen("value");
  if (count == 0 || at == nullptr) return false;
  put_i16(at, static_cast<int16_t>(count));
  return true;
}

bool pre_tx_check_107(const item_ref& f) { return within(screen_word(f), revalidation_time); }

bool pre_tx_check_25(const item_ref& f) { return close_hunt_block_list(*f.set); }

bool pre_tx_check_21(const item_ref& f) {
  const int16_t type = screen_word(f, "type");  // the letter and its NUL
  if (type == 0) return true;
  return (type == 'C' || type == 'T') && is_channel(*f.set, screen_word(f, "channel"));
}

bool pre_tx_check_53(const item_ref& f) { return within(screen_word(f), tc); }
bool pre_tx_check_54(const item_ref& f) { return within(screen_word(f), td); }
bool pre_tx_check_55_58(const item_ref& f) { return within(screen_word(f), tj_tt); }
bool pre_tx_check_56_57(const item_ref& f) { return within(screen_word(f), tn_ts); }
bool pre_tx_check_t(const item_ref& f) { return within(screen_word(f), ta_to_tw); }
bool pre_tx_check_47(const item_ref& f) { return within(screen_word(f), nt); }
bool pre_tx_check_71(const item_ref& f) {
  return screen_word(f) == 0 || within(screen_word(f), call_time_limit);
}
bool pre_tx_check_n(const item_ref& f) { return within(screen_word(f), error_parameter); }
bool pre_tx_check_48(const item_ref& f) { return within(screen_word(f), nv); }

bool pre_tx_check_87(const item_ref& f) {
  const model_spec* m = model_of(*f.set, copy::screen);
  if (m == nullptr) return false;
  const int32_t spacing = rp::hertz_of_khz(screen_real(f)), step = rp::hertz_of_khz(m->step);
  return within(spacing / step, spacing_steps) && spacing % step == 0;
}

bool pre_tx_check_86(const item_ref& f) {
  const int16_t start = screen_word(f, "first_channel"), end = screen_word(f, "last_channel");
  if (start == 0) return true;  // an empty block
  const model_spec* m = model_of(*f.set, copy::screen);
  return m != nullptr && is_channel(*f.set, start) && is_channel(*f.set, end) && end >= start &&
         fits_model(*m, screen_real(f, "rx_mhz")) && fits_model(*m, screen_real(f, "tx_mhz"));
}

namespace {

std::string must_be(limits l) { return "must be " + bound_text(l); }
std::string zero_or(limits l) { return "must be 0 or " + bound_text(l); }
std::string either(limits a, limits b) { return bound_text(a) + " or " + bound_text(b); }
std::string by_numbering(limits two, limits three) {
  return "must be " + either(two, three) + ", by the fleet's numbering";
}
std::string by_network(limits network_kind::*bound) {
  return "must be " + bound_text(network_kinds[0].*bound) + " on a national network, " +
         bound_text(network_kinds[1].*bound) + " on a regional one";
}
// A callable range's condition, its pair of items and the fleet's numbers named.
std::string callable_range_condition(const char* items, const char* numbers, limits fleet) {
  return std::string("the lowest and highest (") + items + ") must both be 0, or both lie within " +
         "the fleet's " + numbers + " numbers, " + bound_text(fleet) +
         ", the highest not below the lowest";
}
std::string pair_values(const data_set& s, std::size_t lowest, std::size_t highest) {
  return std::to_string(unit2_word(s, lowest)) + " " + std::to_string(unit2_word(s, highest));
}

struct condition_row {
  check_fn check;
  std::string (*condition)(const data_set&);
  std::string (*values)(const data_set&) =
      nullptr;  // the values judged, when more than the item's own
};

const condition_row conditions[] = {
    {pre_tx_check_1, [](const data_set&) { return must_be(number_prefix); }},
    {pre_tx_check_4, [](const data_set&) { return must_be(fleet_number); }},
    {pre_tx_check_5,
     [](const data_set&) {
       return "must be 0, or " + bound_text(fleet_number) +
              " with its base ident outside the fleet's individual idents";
     }},
    {pre_tx_check_8,
     [](const data_set&) {
       return by_numbering(indiv_two, indiv_three) + ", not below the lowest individual number";
     }},
    {pre_tx_check_9,
     [](const data_set&) {
       return "must be 0 without a fleet group number, else " + either(group_two, group_three) +
              " and not below the lowest group number";
     }},
    {pre_tx_check_13,
     [](const data_set&) { return "must be 0 or " + either(indiv_two, indiv_three); }},
    {pre_tx_check_flag, [](const data_set&) { return std::string("must be 0 or 1"); }},
    {pre_tx_check_2, [](const data_set&) { return by_numbering(indiv_two, indiv_three); }},
    {pre_tx_check_3,
     [](const data_set&) {
       return "a group number must be " + either(group_two, group_three) +
              " with a fleet group number; without one, prefix " + bound_text(mpt_prefix) +
              " and ident " + bound_text(mobile_ident) + ", or both 0";
     }},
    {pre_tx_check_20, [](const data_set&) { return std::string("must be A, B, C or D"); }},
    {pre_tx_check_105, [](const data_set&) { return must_be(queue_size); }},
    {pre_tx_check_10,
     [](const data_set&) {
       return std::string(
           "needs call type SC, ED or LD and a destination in fleet form, or prefix and ident");
     }},
    {pre_tx_check_16,
     [](const data_set&) {
       return std::string(
           "the cover and id must suit the network type and its zone or area field length");
     }},
    {pre_tx_check_64,
     [](const data_set&) {
       return std::string("must fit the zone field length of a national or regional network");
     }},
    {pre_tx_check_88_99,
     [](const data_set& s) {
       return callable_range_condition("88 and 99", "individual", fleet_indiv(s));
     },
     [](const data_set& s) {
       return pair_values(s, unit2_field::lowest_indiv, unit2_field::highest_indiv);
     }},
    {pre_tx_check_89_100,
     [](const data_set& s) {
       return callable_range_condition("89 and 100", "group", fleet_groups(s));
     },
     [](const data_set& s) {
       return pair_values(s, unit2_field::lowest_group, unit2_field::highest_group);
     }},
    {pre_tx_check_19, [](const data_set&) { return by_network(&network_kind::identity); }},
    {pre_tx_check_17_18, [](const data_set&) { return by_network(&network_kind::field_length); }},
    {pre_tx_check_40, [](const data_set&) { return must_be(rqr_value); }},
    {pre_tx_check_96, [](const data_set&) { return must_be(message_count); }},
    {pre_tx_check_101, [](const data_set&) { return must_be(call_time_units); }},
    {pre_tx_check_23_24, [](const data_set&) { return must_be(network_channels); }},
    {pre_tx_check_22,
     [](const data_set&) {
       return std::string("at least one normal hunt channel must be programmed");
     }},
    {pre_tx_check_107, [](const data_set&) { return must_be(revalidation_time); }},
    {pre_tx_check_25,
     [](const data_set&) {
       return std::string("the blocks must each run upward and lie above the block before");
     }},
    {pre_tx_check_21,
     [](const data_set&) {
       return std::string("the type must be empty, or C or T on a channel of the network");
     }},
    {pre_tx_check_53, [](const data_set&) { return must_be(tc); }},
    {pre_tx_check_54, [](const data_set&) { return must_be(td); }},
    {pre_tx_check_55_58, [](const data_set&) { return must_be(tj_tt); }},
    {pre_tx_check_56_57, [](const data_set&) { return must_be(tn_ts); }},
    {pre_tx_check_t, [](const data_set&) { return must_be(ta_to_tw); }},
    {pre_tx_check_47, [](const data_set&) { return must_be(nt); }},
    {pre_tx_check_71, [](const data_set&) { return zero_or(call_time_limit); }},
    {pre_tx_check_n, [](const data_set&) { return must_be(error_parameter); }},
    {pre_tx_check_48, [](const data_set&) { return must_be(nv); }},
    {pre_tx_check_87,
     [](const data_set&) { return must_be(spacing_steps) + " channel steps of the radio type"; }},
    {pre_tx_check_86,
     [](const data_set&) {
       return std::string(
           "the channels must lie within the network's, upward, the frequencies in the radio "
           "type's band");
     }},
};

}  // namespace

std::string check_condition(const data_set& set, check_fn check) {
  for (const condition_row& row : conditions)
    if (row.check == check) return row.condition(set);
  return {};
}

std::string check_values(const data_set& set, check_fn check) {
  for (const condition_row& row : conditions)
    if (row.check == check && row.values) return row.values(set);
  return {};
}
