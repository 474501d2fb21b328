// The data set: five fixed-layout records, each held twice, [0] the screen copy
// (what the pages show and edit, files save and programming sends) and [1] the
// radio copy (where a radio read or a file load lands first).
//
// The records are little-endian byte images; offsets are binding because data
// files store them byte for byte. Fields are reached through the accessors below,
// which are safe on any offset, odd ones included.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

static_assert(std::endian::native == std::endian::little);

constexpr std::size_t unit_size = 439;
constexpr std::size_t unit2_size = 80;
constexpr std::size_t fleet_size = 82;
constexpr std::size_t netwk_size = 948;
constexpr std::size_t netwk2_size = 48;

// The program version, major and minor; data files carry it.
extern const uint16_t sw_version[2];
// A program version as the sign-on and --version show it: "2.07".
std::string version_text(const uint16_t (&version)[2]);

// The two copies of every record; a copy's value is its index in data_set's arrays.
enum class copy : uint8_t { screen, radio };
constexpr std::size_t index_of(copy which) { return static_cast<std::size_t>(which); }

// The five records by name, for what copies them whole.
enum record_id : int { REC_UNIT, REC_UNIT2, REC_FLEET, REC_NETWK, REC_NETWK2 };
constexpr record_id all_records[] = {REC_UNIT, REC_UNIT2, REC_FLEET, REC_NETWK, REC_NETWK2};

// The bytes of one copy of a record.
constexpr std::size_t record_size(record_id record) {
  constexpr std::size_t sizes[] = {unit_size, unit2_size, fleet_size, netwk_size, netwk2_size};
  return sizes[record];
}

// The radio copy of a field given by its screen copy address: the same offset in
// the radio copy of the record whose screen copy holds the address, and the bytes
// from there to the end of that record. at is null for an address that lies in no
// record's screen copy.
struct radio_field {
  uint8_t* at;
  std::size_t room;
};

// A data set: the five records, each held twice. Zero until a default set, a file
// or a radio fills it; a plain value, so that a copy is a data set of its own.
struct data_set {
  uint8_t unit[2][unit_size]{};
  uint8_t unit2[2][unit2_size]{};
  uint8_t fleet[2][fleet_size]{};
  uint8_t netwk[2][netwk_size]{};
  uint8_t netwk2[2][netwk2_size]{};

  // One copy of a record.
  uint8_t* copy_of(record_id record, copy which);
  const uint8_t* copy_of(record_id record, copy which) const;
  // The bytes of a record's screen copy.
  std::span<const uint8_t> screen(record_id record) const;
  // Copies the radio copy of a record over its screen copy.
  void take_radio_copy(record_id record);
  // The record whose screen copy holds the address, or -1 for one that lies in none.
  int record_of(const void* screen_field) const;
  radio_field radio_copy_of(const void* screen_field);

  // Byte for byte: the records are arrays of bytes, with nothing between them.
  bool operator==(const data_set& other) const {
    return std::memcmp(this, &other, sizeof other) == 0;
  }
};
static_assert(sizeof(data_set) ==
              2 * (unit_size + unit2_size + fleet_size + netwk_size + netwk2_size));

// Unaligned little-endian access to a field at p.
inline int16_t get_i16(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<int16_t>(b[0] | (b[1] << 8));
}
inline void put_i16(void* p, int16_t v) {
  auto* b = static_cast<uint8_t*>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}
inline int32_t get_i32(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                              uint32_t(b[3]) << 24);
}
inline void put_i32(void* p, int32_t v) {
  auto* b = static_cast<uint8_t*>(p);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
inline double get_f64(const void* p) {
  double d;
  std::memcpy(&d, p, sizeof d);  // the build targets are little-endian
  return d;
}
inline void put_f64(void* p, double d) { std::memcpy(p, &d, sizeof d); }

// The layout of the five records, each declared once: the offset of every field
// that a function or a page reaches, by record. A table of equal entries is an
// entry_table, and the offsets within one of its entries are in the namespace
// named after the entry.
//
// Markers are words that no function reads; only the default set fills them.

// A table of `count` entries of `size` bytes from offset `at`; entry k (from 0)
// starts at entry(k).
struct entry_table {
  std::size_t at, size;
  int count;
  constexpr std::size_t entry(int k) const { return at + size * static_cast<std::size_t>(k); }
  constexpr std::size_t end() const { return entry(count); }
};

namespace unit_field {
constexpr std::size_t manufacturer_code = 0;
constexpr std::size_t model_code = 2;
constexpr std::size_t serial_number = 4;  // int32
constexpr std::size_t identity_word = 8;  // reported with item 43, shown nowhere
constexpr std::size_t radio_type = 14;    // a row of the radio type table
constexpr std::size_t own_indiv = 16;
constexpr entry_table group_addresses{18, 6, 4};
namespace group_address {
constexpr std::size_t number = 0;  // within the fleet
constexpr std::size_t mpt_prefix = 2;
constexpr std::size_t mpt_ident = 4;
}  // namespace group_address
constexpr std::size_t control_category = 78;  // one letter and a NUL
constexpr std::size_t pstn_calls = 84;
constexpr std::size_t queue_size = 86;
constexpr entry_table presets{90, 10, 10};  // their call types are in unit2
namespace preset {
constexpr std::size_t prefix = 0;
constexpr std::size_t fleet_number = 2;
constexpr std::size_t number = 4;  // within the fleet
constexpr std::size_t mpt_prefix = 6;
constexpr std::size_t mpt_ident = 8;
}  // namespace preset
constexpr entry_table authorisations{282, 7, 15};  // the pages show the first 8
namespace authorisation {
constexpr std::size_t cover = 0;  // a text of 5
constexpr std::size_t code = 5;
}  // namespace authorisation
constexpr std::size_t home_zone = 387;
constexpr std::size_t markers[] = {88, 280, 397, 437};
}  // namespace unit_field

namespace unit2_field {
constexpr entry_table call_types{0, 4, 10};  // of the presets; texts of 4
constexpr std::size_t restrict_indiv = 60;
constexpr std::size_t restrict_group = 62;
// The number ranges a radio may call.
constexpr std::size_t lowest_indiv = 64;
constexpr std::size_t highest_indiv = 66;
constexpr std::size_t lowest_group = 68;
constexpr std::size_t highest_group = 70;
constexpr std::size_t despatcher_mobile = 72;
constexpr std::size_t direct_despatcher_calls = 74;
constexpr std::size_t item_95_value = 76;
constexpr std::size_t unused_word = 78;  // no item and no page uses it
}  // namespace unit2_field

// The fleet record: the numbering plan first.
namespace fleet_field {
constexpr std::size_t number_prefix = 0;
constexpr std::size_t fleet_number = 2;
constexpr std::size_t lowest_indiv = 4;
constexpr std::size_t highest_indiv = 6;
constexpr std::size_t two_digit_indiv = 8;
constexpr std::size_t group_number = 10;
constexpr std::size_t lowest_group = 12;
constexpr std::size_t highest_group = 14;
constexpr std::size_t two_digit_group = 16;
constexpr std::size_t item_12_word = 18;  // carries item 12, which is never sent
constexpr std::size_t ptt_initiates_call = 20;
constexpr std::size_t prime_despatcher = 22;
constexpr std::size_t markers[] = {40, 80};
}  // namespace fleet_field

namespace netwk_field {
constexpr std::size_t network_type = 0;  // 'N' national or 'R' regional, and a NUL
constexpr std::size_t identity_code = 2;
constexpr std::size_t zone_length = 4;
constexpr std::size_t area_length = 6;
constexpr std::size_t rqr_value = 8;
constexpr std::size_t ackb_supported = 10;
constexpr std::size_t lowest_channel = 20;
constexpr std::size_t highest_channel = 22;
constexpr std::size_t suppress_hunt = 24;
constexpr std::size_t hunt_channel_count = 26;  // of the normal hunt channels
constexpr std::size_t revalidation_time = 28;
constexpr entry_table normal_hunt{38, 4, 32};
namespace hunt_channel {
constexpr std::size_t type = 0;  // 'C', 'T' or none, and a NUL
constexpr std::size_t channel = 2;
}  // namespace hunt_channel
// Reserved: groups of four bytes behind the normal hunt channels, whose first
// words the default set fills.
constexpr entry_table hunt_reserve{166, 4, 8};
// The timers, in seconds or minutes as their page shows them.
constexpr std::size_t tc = 208, td = 210, tj = 212, tn = 214, ts = 216, tt = 218;
constexpr std::size_t ta = 220, tb = 222, ti = 224, tp = 226, tw = 228;
constexpr std::size_t nt = 230;  // bit periods
constexpr std::size_t call_time_limit = 232;
// The error parameters; NC1 to NX2 hold a continuous value and, shared_value
// bytes further on, a shared one.
constexpr std::size_t shared_value = 2;
constexpr std::size_t nc1 = 244, nc2 = 248, nv = 252, nx1 = 256, nx2 = 260;
constexpr std::size_t nz1 = 264, nz2 = 266, nd1 = 268, nd2 = 270;
constexpr std::size_t ne = 272, nw = 274, nr = 276, ni = 278;
constexpr std::size_t channel_spacing = 290;  // double, kHz
constexpr entry_table channel_blocks{298, 20, 30};
namespace channel_block {
constexpr std::size_t first_channel = 0;
constexpr std::size_t last_channel = 2;
constexpr std::size_t rx_mhz = 4;   // double: receive frequency of the first channel
constexpr std::size_t tx_mhz = 12;  // double: transmit frequency of the first channel
}  // namespace channel_block
constexpr std::size_t markers[] = {18, 36, 206, 242, 288, 906, 946};
}  // namespace netwk_field

namespace netwk2_field {
constexpr std::size_t pressel_on_messages = 0;
constexpr std::size_t pressel_off_messages = 2;
constexpr std::size_t periodic_messages = 4;
constexpr std::size_t call_time_units = 6;
constexpr entry_table hunt_blocks{8, 4, 10};  // non-applicable hunt channel blocks
namespace hunt_block {
constexpr std::size_t lowest = 0;
constexpr std::size_t highest = 2;
}  // namespace hunt_block
}  // namespace netwk2_field

static_assert(unit_field::authorisations.end() == unit_field::home_zone &&
              unit_field::presets.end() <= unit_size);
static_assert(unit2_field::call_types.end() <= unit2_field::restrict_indiv);
static_assert(netwk_field::normal_hunt.end() == netwk_field::hunt_reserve.at &&
              netwk_field::channel_blocks.end() <= netwk_size);
static_assert(netwk2_field::hunt_blocks.end() == netwk2_size);

// The field table of the channel frequency page: the spacing, then four fields
// per block (the members of netwk_field::channel_block in order) for the first
// `blocks` blocks.
namespace channel_page {
constexpr int first_block_field = 2;
constexpr int block_fields = 4;
constexpr int blocks = 20;
}  // namespace channel_page

// A 16-bit field of a record's screen copy, by byte offset.
inline int16_t unit2_word(const data_set& set, std::size_t at) { return get_i16(&set.unit2[0][at]); }
inline int16_t fleet_word(const data_set& set, std::size_t at) { return get_i16(&set.fleet[0][at]); }
inline int16_t network_word(const data_set& set, std::size_t at) {
  return get_i16(&set.netwk[0][at]);
}
