#include "data/default_data.h"

#include <array>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <span>

namespace {

constexpr int16_t marker = 4095;

constexpr void set16(uint8_t* rec, std::size_t off, int16_t v) {
  rec[off] = static_cast<uint8_t>(v);
  rec[off + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

constexpr void set_f64(uint8_t* rec, std::size_t off, double v) {
  const auto bytes = std::bit_cast<std::array<uint8_t, 8>>(v);
  for (std::size_t i = 0; i < bytes.size(); ++i) rec[off + i] = bytes[i];
}

constexpr void set_text(uint8_t* rec, std::size_t off, const char* text) {
  for (std::size_t i = 0; text[i] != '\0'; ++i) rec[off + i] = static_cast<uint8_t>(text[i]);
}

// A 16-bit default at a record offset.
struct word_default {
  std::size_t at;
  int16_t value;
};

constexpr void set_words(uint8_t* rec, std::initializer_list<word_default> words) {
  for (const word_default& w : words) set16(rec, w.at, w.value);
}

constexpr void set_markers(uint8_t* rec, std::span<const std::size_t> markers) {
  for (std::size_t at : markers) set16(rec, at, marker);
}

constexpr void set_unit(uint8_t* u) {
  using namespace unit_field;
  set_words(
      u,
      {{manufacturer_code, 4}, {own_indiv, 200}, {pstn_calls, 1}, {queue_size, 1}, {home_zone, 1}});
  set_text(u, control_category, "A");
  for (int k = 0; k < authorisations.count; ++k)
    set_text(u, authorisations.entry(k) + authorisation::cover, "NONE");
  set_markers(u, markers);
}

constexpr void set_unit2(uint8_t* u2) {
  using namespace unit2_field;
  for (int k = 0; k < call_types.count; ++k) set_text(u2, call_types.entry(k), "SC");
  set_words(u2, {{lowest_indiv, 200},
                 {highest_indiv, 899},
                 {lowest_group, 900},
                 {highest_group, 998},
                 {item_95_value, 1},
                 {unused_word, 1}});
}

constexpr void set_fleet(uint8_t* f) {
  using namespace fleet_field;
  set_words(f, {{number_prefix, 200},
                {fleet_number, 2001},
                {lowest_indiv, 200},
                {highest_indiv, 899},
                {group_number, 2351},
                {lowest_group, 900},
                {highest_group, 998},
                {ptt_initiates_call, 1}});
  set_markers(f, markers);
}

constexpr void set_netwk(uint8_t* n) {
  using namespace netwk_field;
  set_text(n, network_type, "N");
  set_words(n, {{identity_code, 1},
                {zone_length, 3},
                {area_length, 7},
                {ackb_supported, 1},
                {lowest_channel, 1},
                {highest_channel, 503},
                {suppress_hunt, 1},
                {hunt_channel_count, 32}});
  for (int k = 0; k < normal_hunt.count; ++k)
    set_text(n, normal_hunt.entry(k) + hunt_channel::type, "C");
  for (int k = 0; k < hunt_reserve.count; ++k) set16(n, hunt_reserve.entry(k), 32);
  set_words(n, {{tc, 60},
                {td, 60},
                {tj, 60},
                {tn, 7},
                {ts, 5},
                {tt, 60},
                {ta, 60},
                {tb, 2},
                {ti, 2},
                {tp, 5},
                {tw, 60},
                {nt, 103},
                {call_time_limit, 60}});
  set_words(n, {{nc1, 20},
                {nc1 + 2, 6},
                {nc2, 15},
                {nc2 + 2, 54},
                {nv, 1},
                {nv + 2, 1},
                {nx1, 6},
                {nx1 + 2, 2},
                {nx2, 4},
                {nx2 + 2, 3},
                {nz1, 1},
                {nz2, 3},
                {nd1, 3},
                {nd2, 5},
                {ne, 16},
                {nw, 4},
                {nr, 8},
                {ni, 4}});
  set_f64(n, channel_spacing, 12.5);  // kHz
  const std::size_t block_1 = channel_blocks.entry(0);
  set_words(n, {{block_1 + channel_block::first_channel, 1},
                {block_1 + channel_block::last_channel, 503}});
  set_f64(n, block_1 + channel_block::rx_mhz, 201.2125);
  set_f64(n, block_1 + channel_block::tx_mhz, 193.2125);
  set_markers(n, markers);
}

constexpr void set_netwk2(uint8_t* n2) {
  using namespace netwk2_field;
  set_words(n2, {{pressel_on_messages, 1},
                 {pressel_off_messages, 1},
                 {periodic_messages, 1},
                 {call_time_units, 1}});
}

constexpr default_set make_default_set() {
  default_set d{};
  set_unit(d.unit);
  set_unit2(d.unit2);
  set_fleet(d.fleet);
  set_netwk(d.netwk);
  set_netwk2(d.netwk2);
  return d;
}

}  // namespace

extern constexpr default_set dflt = make_default_set();

// The default set has exactly the records' sizes, so it always fits.
static_assert(sizeof dflt.unit == unit_size && sizeof dflt.unit2 == unit2_size &&
              sizeof dflt.fleet == fleet_size && sizeof dflt.netwk == netwk_size &&
              sizeof dflt.netwk2 == netwk2_size);

std::span<const uint8_t> default_record(record_id record) {
  switch (record) {
    case REC_UNIT: return dflt.unit;
    case REC_UNIT2: return dflt.unit2;
    case REC_FLEET: return dflt.fleet;
    case REC_NETWK: return dflt.netwk;
    case REC_NETWK2: return dflt.netwk2;
  }
  return {};
}

bool set_default_data(data_set& data, int set, copy which) {
  if (set != 1 || (which != copy::screen && which != copy::radio)) return false;
  for (const record_id r : all_records) {
    const std::span<const uint8_t> bytes = default_record(r);
    std::memcpy(data.copy_of(r, which), bytes.data(), bytes.size());
  }
  return true;
}
