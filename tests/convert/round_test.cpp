#include "convert/round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Round, AddsOneHalfAndTruncates) {
  const struct {
    double x;
    int32_t expected;
  } cases[] = {
      {0.0, 0},
      {0.4999, 0},
      {0.5, 1},
      {2.5, 3},
      {12.5e3, 12500},
      {201.2125e6, 201212500},
      {193.2125e6, 193212500},
      {6.25e3 - 0.3, 6250},
      // outside the 32-bit range: its nearest end; NaN: 0
      {1e10, std::numeric_limits<int32_t>::max()},
      {-1e10, std::numeric_limits<int32_t>::min()},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(rp::round(c.x), c.expected) << c.x;
}

}  // namespace
