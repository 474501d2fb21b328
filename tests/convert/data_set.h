// The data set the conversion and check tests work in (their own, which nothing
// else of the program reaches), writers for its fields, and a guard that tells
// whether a test changed a copy of the records it should not touch.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "data/default_data.h"
#include "data/records.h"

namespace test {

// The data set of the conversion and check tests; their items are taken in it.
inline data_set tested_set;

// Short names of the records of one copy, as the tests' tables use them.
namespace screen_copy {
inline uint8_t* const u = tested_set.unit[0];
inline uint8_t* const u2 = tested_set.unit2[0];
inline uint8_t* const fl = tested_set.fleet[0];
inline uint8_t* const n = tested_set.netwk[0];
inline uint8_t* const n2 = tested_set.netwk2[0];
}  // namespace screen_copy
namespace radio_copy {
inline uint8_t* const u = tested_set.unit[1];
inline uint8_t* const u2 = tested_set.unit2[1];
inline uint8_t* const fl = tested_set.fleet[1];
inline uint8_t* const n = tested_set.netwk[1];
inline uint8_t* const n2 = tested_set.netwk2[1];
}  // namespace radio_copy

inline void set(uint8_t* at, int v) { put_i16(at, static_cast<int16_t>(v)); }
inline void set_text(uint8_t* at, const char* s) { std::strcpy(reinterpret_cast<char*>(at), s); }

// Both copies of the records as the default data set has them.
inline void load_default_set() {
  set_default_data(tested_set, 1, copy::screen);
  set_default_data(tested_set, 1, copy::radio);
}

// Copy `copy` of the fleet record as a fleet the tests know: prefix 210 (MPT 1327
// prefix 10), fleet 2001 (base ident 2), two-digit individual numbers 20 to 89
// (idents 2 to 71), fleet group 2351 (base ident 702) with two-digit group numbers
// 90 to 99 (idents 702 to 711).
inline void set_known_fleet(int copy) {
  uint8_t* f = tested_set.fleet[copy];
  set(&f[fleet_field::number_prefix], 210);
  set(&f[fleet_field::fleet_number], 2001);
  set(&f[fleet_field::lowest_indiv], 20);
  set(&f[fleet_field::highest_indiv], 89);
  set(&f[fleet_field::two_digit_indiv], 1);
  set(&f[fleet_field::group_number], 2351);
  set(&f[fleet_field::lowest_group], 90);
  set(&f[fleet_field::highest_group], 99);
  set(&f[fleet_field::two_digit_group], 1);
}

// A copy of one side (0 screen, 1 radio) of all five records.
class copy_image {
 public:
  explicit copy_image(int copy) : copy_(copy), bytes_(take(copy)) {}
  bool unchanged() const { return take(copy_) == bytes_; }

 private:
  static std::vector<uint8_t> take(int copy) {
    std::vector<uint8_t> b;
    for (const auto& [p, n] : std::array<std::pair<const uint8_t*, std::size_t>, 5>{
             {{tested_set.unit[copy], unit_size},
              {tested_set.unit2[copy], unit2_size},
              {tested_set.fleet[copy], fleet_size},
              {tested_set.netwk[copy], netwk_size},
              {tested_set.netwk2[copy], netwk2_size}}})
      b.insert(b.end(), p, p + n);
    return b;
  }
  int copy_;
  std::vector<uint8_t> bytes_;
};

}  // namespace test
