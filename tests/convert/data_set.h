// The data set the conversion and check tests start from, and a guard that tells
// whether a test changed a copy of the records it should not touch.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "data/default_data.h"
#include "data/records.h"

namespace test {

// Both copies of the records as the default data set has them.
inline void load_default_set() {
  set_default_data(1, 0);
  set_default_data(1, 1);
}

// A copy of one side (0 screen, 1 radio) of all five records.
class copy_image {
 public:
  explicit copy_image(int copy) : copy_(copy), bytes_(take(copy)) {}
  bool unchanged() const { return take(copy_) == bytes_; }

 private:
  static std::vector<uint8_t> take(int copy) {
    std::vector<uint8_t> b;
    for (const auto& [p, n] :
         std::array<std::pair<const uint8_t*, std::size_t>, 5>{{{unit[copy], unit_size},
                                                                {unit2[copy], unit2_size},
                                                                {fleet[copy], fleet_size},
                                                                {netwk[copy], netwk_size},
                                                                {netwk2[copy], netwk2_size}}})
      b.insert(b.end(), p, p + n);
    return b;
  }
  int copy_;
  std::vector<uint8_t> bytes_;
};

}  // namespace test
