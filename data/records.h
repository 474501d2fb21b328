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

static_assert(std::endian::native == std::endian::little);

constexpr std::size_t unit_size = 439;
constexpr std::size_t unit2_size = 80;
constexpr std::size_t fleet_size = 82;
constexpr std::size_t netwk_size = 948;
constexpr std::size_t netwk2_size = 48;

// The program version, major and minor; data files carry it.
extern const uint16_t sw_version[2];

extern uint8_t unit[2][unit_size];
extern uint8_t unit2[2][unit2_size];
extern uint8_t fleet[2][fleet_size];
extern uint8_t netwk[2][netwk_size];
extern uint8_t netwk2[2][netwk2_size];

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

// Offsets of the fleet fields that define the numbering plan.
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
}  // namespace fleet_field

// Offsets of the call restrictions and the number ranges a radio may call, in unit2.
namespace unit2_field {
constexpr std::size_t restrict_indiv = 60;
constexpr std::size_t restrict_group = 62;
constexpr std::size_t despatcher_mobile = 72;
constexpr std::size_t lowest_indiv = 64;
constexpr std::size_t highest_indiv = 66;
constexpr std::size_t lowest_group = 68;
constexpr std::size_t highest_group = 70;
}  // namespace unit2_field

// Offsets of the network identity fields that other pages' rules read, in netwk.
namespace netwk_field {
constexpr std::size_t network_type = 0;  // 'N' national or 'R' regional, and a NUL
constexpr std::size_t zone_length = 4;
constexpr std::size_t area_length = 6;
constexpr std::size_t lowest_channel = 20;
constexpr std::size_t highest_channel = 22;
}  // namespace netwk_field

// A 16-bit field of a record's screen copy, by byte offset.
inline int16_t unit2_word(std::size_t at) { return get_i16(&unit2[0][at]); }
inline int16_t fleet_word(std::size_t at) { return get_i16(&fleet[0][at]); }
inline int16_t network_word(std::size_t at) { return get_i16(&netwk[0][at]); }
