#include "convert/receive.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>

#include "convert/ident.h"
#include "convert/item_fields.h"
#include "convert/item_texts.h"
#include "convert/numbering.h"
#include "convert/radio_software.h"
#include "convert/radio_types.h"
#include "convert/reply.h"
#include "data/record_kinds.h"
#include "data/records.h"

namespace {

using namespace numbering;
using namespace field_limits;

// The number of values before the end marker.
std::size_t count(const int32_t* v) {
  std::size_t n = 0;
  while (n + 1 < reply_capacity && v[n] != end_marker) ++n;
  return n;
}

// The low 16 bits of a value, as the signed word most items use.
int16_t word(int32_t v) { return static_cast<int16_t>(v); }

// Stores v into the radio copy of the item's named value.
bool put(const item_ref& f, std::string_view name, int v) {
  uint8_t* r = f.radio(name);
  if (r != nullptr) put_i16(r, static_cast<int16_t>(v));
  return r != nullptr;
}
bool put(const item_ref& f, int v) { return put(f, "value", v); }

// Stores a text into the radio copy of a named text of `size` bytes, cut to fit
// and NUL-filled.
bool put_text(const item_ref& f, std::string_view name, const char* text, std::size_t size) {
  uint8_t* r = f.radio(name);
  if (r == nullptr) return false;
  const std::size_t n = strnlen(text, size);
  std::memcpy(r, text, n);
  std::memset(r + n, 0, size - n);
  return true;
}

// The radio copy of the item's named 16-bit value.
int16_t radio_word(const item_ref& f, std::string_view name = "value") {
  const uint8_t* r = f.radio(name);
  return r ? get_i16(r) : int16_t{0};
}

// How many reply values the item's values take: two for a 32-bit value, else one.
std::size_t values_needed(const item_ref& f) {
  std::size_t n = 0;
  for (const item_value& value : f.row->values) n += value.type == VT_INT32 ? 2 : 1;
  return n;
}

// Stores the reply's values into the item's values in order: a 32-bit value from
// a high and a low half, a yes/no value as 1 for anything but 0, else the word.
bool store_values(const int32_t* v, const item_ref& f) {
  if (count(v) < values_needed(f)) return false;
  std::size_t used = 0;
  for (const item_value& value : f.row->values) {
    uint8_t* r = value_address(*f.set, value, f.entry, copy::radio);
    if (value.type == VT_INT32) {
      put_i32(r, static_cast<int32_t>(uint32_t(uint16_t(v[used])) << 16 | uint16_t(v[used + 1])));
      used += 2;
    } else {
      put_i16(r, value.type == VT_YESNO ? int16_t{v[used] != 0} : word(v[used]));
      ++used;
    }
  }
  return true;
}

// A 16-bit value of the radio copy of a record of the item's data set.
int16_t radio_value(const item_ref& f, record_id record, std::size_t at) {
  return get_i16(f.set->copy_of(record, copy::radio) + at);
}
void put_radio_value(const item_ref& f, record_id record, std::size_t at, int16_t v) {
  put_i16(f.set->copy_of(record, copy::radio) + at, v);
}
int16_t radio_fleet(const item_ref& f, std::size_t at) { return radio_value(f, REC_FLEET, at); }
int16_t radio_network(const item_ref& f, std::size_t at) { return radio_value(f, REC_NETWK, at); }

// Individual or group numbers of the radio fleet: where the fleet record keeps
// them, and where the unit2 record keeps the range the radio may call.
struct number_kind {
  std::size_t fleet_no, two_digit, lowest, highest;               // in fleet
  std::size_t restricted, restricted_lowest, restricted_highest;  // in unit2
  limits two, three;                                              // the two bands
  std::optional<int16_t> (*to_number)(int16_t ident, int16_t fleet_no, bool two_digit);
};
constexpr number_kind indiv{fleet_field::fleet_number,
                            fleet_field::two_digit_indiv,
                            fleet_field::lowest_indiv,
                            fleet_field::highest_indiv,
                            unit2_field::restrict_indiv,
                            unit2_field::lowest_indiv,
                            unit2_field::highest_indiv,
                            indiv_two,
                            indiv_three,
                            ident_to_indiv_number};
constexpr number_kind group{fleet_field::group_number,
                            fleet_field::two_digit_group,
                            fleet_field::lowest_group,
                            fleet_field::highest_group,
                            unit2_field::restrict_group,
                            unit2_field::lowest_group,
                            unit2_field::highest_group,
                            group_two,
                            group_three,
                            ident_to_group_number};

// The radio fleet's number of an ident; none when the ident lies outside the
// fleet's band or the two-digit flag is neither 1 nor 0.
std::optional<int16_t> number_of(const item_ref& f, int16_t ident, const number_kind& k) {
  const int16_t flag = radio_fleet(f, k.two_digit);
  if (flag != 0 && flag != 1) return std::nullopt;
  return k.to_number(ident, radio_fleet(f, k.fleet_no), flag == 1);
}

// An ident or 0, stored as the radio fleet's number or 0.
bool number_or_zero(const int32_t* v, const item_ref& f, const number_kind& k) {
  if (count(v) < 1) return false;
  if (word(v[0]) == 0) return put(f, 0);
  const auto n = number_of(f, word(v[0]), k);
  return n && put(f, *n);
}

// A highest number in the fleet, which also sets the fleet's lowest number (the
// first of its band) and the highest number the radio may call.
bool highest_in_fleet(const int32_t* v, const item_ref& f, const number_kind& k) {
  if (count(v) < 1) return false;
  const auto n = number_of(f, word(v[0]), k);
  if (!n || !put(f, *n)) return false;
  put_radio_value(f, REC_FLEET, k.lowest,
                  static_cast<int16_t>(within(*n, k.two) ? k.two.lo : k.three.lo));
  put_radio_value(f, REC_UNIT2, k.restricted_highest, *n);
  return true;
}

// The lowest number the radio may call; the earlier software makes it the fleet's
// lowest number too.
bool restricted_lowest(const int32_t* v, const item_ref& f, const number_kind& k,
                       radio_software radio) {
  if (!number_or_zero(v, f, k)) return false;
  const int16_t n = radio_word(f);
  if (radio.earlier() && n != 0) put_radio_value(f, REC_FLEET, k.lowest, n);
  return true;
}

// The highest number the radio may call, and whether calls are restricted: the
// range is empty or narrower than the fleet's.
bool restricted_highest(const int32_t* v, const item_ref& f, const number_kind& k,
                        radio_software radio) {
  if (radio.earlier()) return true;  // the range ends at the fleet's highest number
  if (!number_or_zero(v, f, k)) return false;
  const int16_t lo = radio_value(f, REC_UNIT2, k.restricted_lowest);
  const int16_t hi = radio_value(f, REC_UNIT2, k.restricted_highest);
  const bool restricted =
      (lo == 0 && hi == 0) || lo > radio_fleet(f, k.lowest) || hi < radio_fleet(f, k.highest);
  put_radio_value(f, REC_UNIT2, k.restricted, restricted);
  return true;
}

// An in-fleet number of the radio fleet for an ident of its own prefix: a group
// number where the ident lies among the group idents, else an individual number.
std::optional<int16_t> own_fleet_number(const item_ref& f, int16_t ident, int16_t max_indiv,
                                        int16_t max_group) {
  const int16_t group_base = conv_to_base_ident(radio_fleet(f, fleet_field::group_number));
  if (group_base != 0 && group_base <= ident && ident <= max_group)
    return number_of(f, ident, group);
  const int16_t indiv_base = conv_to_base_ident(radio_fleet(f, fleet_field::fleet_number));
  if (indiv_base <= ident && ident <= max_indiv) return number_of(f, ident, indiv);
  return std::nullopt;
}

bool is_own_prefix(const item_ref& f, int16_t prefix) {
  return prefix + prefix_offset == radio_fleet(f, fleet_field::number_prefix);
}

// A value within r stored as it is.
bool in_range(const int32_t* v, const item_ref& f, limits r) {
  return count(v) >= 1 && within(word(v[0]), r) && put(f, word(v[0]));
}

// The channel of a reference counted in model steps above the lower band edge from 1.
double channel_mhz(const model_spec& m, int32_t reference) {
  const auto steps = static_cast<uint16_t>(static_cast<uint32_t>(reference) - 1u);
  return m.lower + steps * m.step / 1000;
}

// A radio's unit control category code: 1 for 'A', 2 for 'B', 4 for 'C', 8 for 'D'.
constexpr int categories = field_limits::control_category.hi - field_limits::control_category.lo + 1;

// The radio reports the call time limit units up to one less than a page accepts.
constexpr limits units_from_radio{call_time_units.lo, call_time_units.hi - 1};

}  // namespace

// Manufacturer, model, the serial number's high and low half, and the further word.
bool rx_data_43(const int32_t* v, const item_ref& f, read_state&) { return store_values(v, f); }

bool rx_data_93(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 1) return false;
  const bool known = find_model(word(v[0])) != nullptr;
  return put(f, known ? word(v[0]) : 0) && known;
}

bool rx_data_2(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 1) return false;
  const auto n = number_of(f, word(v[0]), indiv);
  return n && put(f, *n);
}

bool rx_data_3(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 2) return false;
  const int16_t prefix = word(v[0]), ident = word(v[1]);
  if (prefix == 0 && ident == 0) return true;
  if (is_own_prefix(f, prefix) &&
      conv_to_base_ident(radio_fleet(f, fleet_field::group_number)) != 0) {
    if (const auto n = number_of(f, ident, group)) return put(f, "number", *n);
  }
  if (!within(prefix, mpt_prefix) || !within(ident, mobile_ident)) return false;
  return put(f, "mpt_prefix", prefix) && put(f, "mpt_ident", ident);
}

bool rx_data_20(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 1) return false;
  for (int k = 0; k < categories; ++k)
    if (word(v[0]) == 1 << k) return put(f, field_limits::control_category.lo + k);
  return false;
}

bool rx_data_88(const int32_t* v, const item_ref& f, read_state& read) {
  return restricted_lowest(v, f, indiv, read.radio);
}
bool rx_data_89(const int32_t* v, const item_ref& f, read_state& read) {
  return restricted_lowest(v, f, group, read.radio);
}
bool rx_data_99(const int32_t* v, const item_ref& f, read_state& read) {
  return restricted_highest(v, f, indiv, read.radio);
}
bool rx_data_100(const int32_t* v, const item_ref& f, read_state& read) {
  return restricted_highest(v, f, group, read.radio);
}

bool rx_data_102(const int32_t* v, const item_ref& f, read_state& read) {
  if (read.radio.earlier()) return true;
  if (count(v) < 2) return false;
  return put(f, "direct_calls", word(v[0])) && put(f, word(v[1]));
}

bool rx_data_105(const int32_t* v, const item_ref& f, read_state&) {
  return count(v) >= 1 && put(f, word(v[0]));
}

bool rx_data_10(const int32_t* v, const item_ref& f, read_state& read) {
  // The earlier software sends prefix and ident, the later prefix, call type and ident.
  const bool earlier = read.radio.earlier();
  if (count(v) < (earlier ? 2u : 3u)) return false;
  const int16_t prefix = word(v[0]);
  const int16_t type = earlier ? 0 : word(v[1]);
  const int16_t ident = word(v[earlier ? 1 : 2]);
  if (type < 0 || type >= call_type_codes) return false;
  const bool typed = type < static_cast<int>(std::size(single_digit_call_type));
  if (!put_text(f, "call_type", typed ? single_digit_call_type[type] : "",
                sizeof single_digit_call_type[0]))
    return false;
  if (prefix == 0 && ident == 0) return true;  // an empty preset
  if (!within(prefix, mpt_prefix) || ident < mobile_ident.lo || ident > service_ident.hi)
    return false;
  if (is_own_prefix(f, prefix)) {
    const int16_t max_indiv = calc_max_indiv_ident(*f.set, copy::radio),
                  max_group = calc_max_group_ident(*f.set, copy::radio);
    if (max_indiv == -1 || max_group == -1) return false;
    if (const auto n = own_fleet_number(f, ident, max_indiv, max_group))
      return put(f, "number", *n);
  }
  if (!within(ident, mobile_ident) && !within(ident, pstn_ident) && !within(ident, service_ident))
    return false;
  return put(f, "mpt_prefix", prefix) && put(f, "mpt_ident", ident);
}

bool rx_data_16(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 2) return false;
  const network_kind* kind = network_kind_of(*f.set, copy::radio);
  if (kind == nullptr) return false;
  const int16_t zone = radio_network(f, netwk_field::zone_length);
  const int16_t area = radio_network(f, netwk_field::area_length);
  if (!within(zone, kind->field_length) || !within(area, kind->field_length)) return false;
  // The width of the acquisition id under each cover, in the order of valid_covers.
  const int bits[] = {zone, area, kind->field_length.hi, 0};
  const int16_t code = word(v[0]), id = word(v[1]);
  for (std::size_t c = 0; c < std::size(valid_covers); ++c) {
    if (cover_codes[c] != code) continue;
    const bool needs_length = c < 2;  // zone and area covers
    if ((needs_length && bits[c] <= 0) || !fits_bits(id, bits[c])) return false;
    return put_text(f, "cover", valid_covers[c], sizeof valid_covers[0]) && put(f, "code", id);
  }
  return false;
}

// The home zone must fit the zone field length. Without a length only 0 fits.
bool rx_data_64(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 1) return false;
  const int16_t zone = radio_network(f, netwk_field::zone_length);
  return fits_bits(word(v[0]), zone) && put(f, word(v[0]));
}

bool rx_data_1(const int32_t* v, const item_ref& f, read_state&) {
  return count(v) >= 1 && within(word(v[0]), mpt_prefix) && put(f, word(v[0]) + prefix_offset);
}

bool rx_data_4(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 1) return false;
  const auto fleet_no = base_ident_to_fleet(word(v[0]));
  return fleet_no && put(f, *fleet_no);
}

bool rx_data_5(const int32_t* v, const item_ref& f, read_state& read) {
  if (count(v) >= 1 && word(v[0]) == 0) return put(f, 0);  // no group fleet
  return rx_data_4(v, f, read);
}

bool rx_data_int_fleet(const int32_t* v, const item_ref& f, read_state&) {
  return count(v) >= 1 && put(f, v[0] != 0);
}

bool rx_data_8(const int32_t* v, const item_ref& f, read_state&) {
  return highest_in_fleet(v, f, indiv);
}

bool rx_data_9(const int32_t* v, const item_ref& f, read_state&) {
  if (conv_to_base_ident(radio_fleet(f, fleet_field::group_number)) == 0) {
    put_radio_value(f, REC_FLEET, group.lowest, 0);
    put_radio_value(f, REC_UNIT2, group.restricted_highest, 0);
    return put(f, 0);
  }
  return highest_in_fleet(v, f, group);
}

bool rx_data_13(const int32_t* v, const item_ref& f, read_state&) {
  return number_or_zero(v, f, indiv);
}

bool rx_data_19(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 2 || (word(v[0]) != 0 && word(v[0]) != 1)) return false;
  // 1 national, 0 regional; network_kinds lists the national kind first.
  const network_kind& kind = network_kinds[word(v[0]) == 1 ? 0 : 1];
  if (!put(f, "type", kind.type)) return false;
  return within(word(v[1]), kind.identity) && put(f, "identity", word(v[1]));
}

bool rx_data_17_18(const int32_t* v, const item_ref& f, read_state&) {
  const network_kind* kind = network_kind_of(*f.set, copy::radio);
  return kind != nullptr && in_range(v, f, kind->field_length);
}

bool rx_data_96_97_98(const int32_t* v, const item_ref& f, read_state& read) {
  return read.radio.earlier() || in_range(v, f, message_count);
}

bool rx_data_101(const int32_t* v, const item_ref& f, read_state& read) {
  return read.radio.earlier() || in_range(v, f, units_from_radio);
}

bool rx_data_103(const int32_t* v, const item_ref& f, read_state&) {
  // The radio says 0 where the facility is supported and PSTN calls are allowed.
  if (count(v) < 2) return false;
  return put(f, "pstn", word(v[1]) == 0) && put(f, word(v[0]) == 0);
}

bool rx_data_23_24(const int32_t* v, const item_ref& f, read_state&) {
  return in_range(v, f, network_channels);
}

bool rx_data_107(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 1) return false;
  const auto doubled = static_cast<int16_t>(2 * word(v[0]));  // 16-bit arithmetic
  return put(f, doubled / 19);
}

bool rx_data_25(const int32_t* v, const item_ref& f, read_state& read) {
  if (read.radio.earlier()) return true;
  if (count(v) < 2) return false;
  int32_t low = read.end_of_blocks_found ? no_block : v[0];
  int32_t high = read.end_of_blocks_found ? no_block : v[1];
  if (low == no_block && high == no_block) {
    low = high = 0;
    read.end_of_blocks_found = true;
  }
  const limits channels{0, network_channels.hi};
  if (!within(low, channels) || !within(high, channels) || high < low) return false;
  return put(f, "lowest", low) && put(f, "highest", high);
}

bool rx_data_21(const int32_t* v, const item_ref& f, read_state&) {
  if (count(v) < 2 || (word(v[0]) != 0 && word(v[0]) != 1)) return false;
  if (!put(f, "type", word(v[0]) == 1 ? 'T' : 'C')) return false;  // time shared or continuous
  const int16_t channel = word(v[1]);
  const limits network{radio_network(f, netwk_field::lowest_channel),
                       radio_network(f, netwk_field::highest_channel)};
  if (channel != 0 && !within(channel, network)) return false;
  return put(f, "channel", channel) && (channel != 0 || put(f, "type", 0));
}

bool rx_data_87(const int32_t* v, const item_ref& f, read_state&) {
  const model_spec* m = model_of(*f.set, copy::radio);
  if (count(v) < 1 || m == nullptr || !within(word(v[0]), spacing_steps)) return false;
  uint8_t* r = f.radio("value");
  if (r != nullptr) put_f64(r, word(v[0]) * m->step);
  return r != nullptr;
}

// Each block first ends at the network's highest channel; the next block's start
// cuts it back to the channel before.
bool rx_data_86(const int32_t* v, const item_ref& f, read_state&) {
  const model_spec* m = model_of(*f.set, copy::radio);
  if (count(v) < 3 || m == nullptr) return false;
  const std::optional<item_ref> previous =
      f.entry > 0 ? std::optional{f.at_entry(f.entry - 1)} : std::nullopt;
  const auto lowest = static_cast<uint16_t>(radio_network(f, netwk_field::lowest_channel));
  const auto highest = static_cast<uint16_t>(radio_network(f, netwk_field::highest_channel));
  const auto start = static_cast<uint16_t>(v[0]);
  uint8_t* rx = f.radio("rx_mhz");
  uint8_t* tx = f.radio("tx_mhz");
  if (rx == nullptr || tx == nullptr) return false;
  if (lowest <= start && start <= highest) {
    if (!put(f, "first_channel", start) || !put(f, "last_channel", highest)) return false;
    if (previous && start > 1 && !put(*previous, "last_channel", start - 1)) return false;
    put_f64(rx, channel_mhz(*m, v[1]));
    put_f64(tx, channel_mhz(*m, v[2]));
    return true;
  }
  if (start != no_block) return false;
  if (!put(f, "first_channel", 0)) return false;  // an empty block
  if (previous && radio_word(*previous, "first_channel") != 0)
    return put(*previous, "last_channel", highest);
  return true;
}

bool rx_data_int_netwk(const int32_t* v, const item_ref& f, read_state&) {
  return store_values(v, f);
}
