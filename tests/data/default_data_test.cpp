// The default data set against its table of values, byte for byte.
#include "data/default_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct word {
  std::size_t off;
  int16_t value;
};
struct text {
  std::size_t off;
  const char* value;
};
struct real {
  std::size_t off;
  double value;
};

// Every byte not named here is 0.
std::vector<uint8_t> expected(std::size_t size, std::initializer_list<word> words,
                              std::initializer_list<text> texts = {},
                              std::initializer_list<real> reals = {}) {
  std::vector<uint8_t> rec(size);
  for (const word& w : words) put_i16(&rec[w.off], w.value);
  for (const text& t : texts) std::memcpy(&rec[t.off], t.value, std::strlen(t.value));
  for (const real& r : reals) put_f64(&rec[r.off], r.value);
  return rec;
}

std::vector<uint8_t> bytes(const uint8_t* p, std::size_t n) { return {p, p + n}; }

std::vector<uint8_t> expected_unit() {
  auto u = expected(unit_size,
                    {{0, 4},
                     {16, 200},
                     {84, 1},
                     {86, 1},
                     {88, 4095},
                     {280, 4095},
                     {387, 1},
                     {397, 4095},
                     {437, 4095}},
                    {{78, "A"}});
  for (int k = 0; k < 15; ++k) std::memcpy(&u[282 + 7 * k], "NONE", 4);
  return u;
}

std::vector<uint8_t> expected_unit2() {
  auto u2 = expected(unit2_size, {{64, 200}, {66, 899}, {68, 900}, {70, 998}, {76, 1}, {78, 1}});
  for (int k = 0; k < 10; ++k) std::memcpy(&u2[4 * k], "SC", 2);
  return u2;
}

std::vector<uint8_t> expected_fleet() {
  return expected(fleet_size, {{0, 200},
                               {2, 2001},
                               {4, 200},
                               {6, 899},
                               {10, 2351},
                               {12, 900},
                               {14, 998},
                               {20, 1},
                               {40, 4095},
                               {80, 4095}});
}

std::vector<uint8_t> expected_netwk() {
  auto n = expected(netwk_size,
                    {{2, 1},
                     {4, 3},
                     {6, 7},
                     {10, 1},
                     {18, 4095},
                     {20, 1},
                     {22, 503},
                     {24, 1},
                     {26, 32},
                     {36, 4095},
                     {206, 4095},
                     {242, 4095},
                     {288, 4095},
                     {298, 1},
                     {300, 503},
                     {906, 4095},
                     {946, 4095}},
                    {{0, "N"}}, {{290, 12.5}, {302, 201.2125}, {310, 193.2125}});
  for (int k = 0; k < 32; ++k) n[38 + 4 * k] = 'C';
  for (int k = 0; k < 8; ++k) put_i16(&n[166 + 4 * k], 32);
  const int16_t timers[] = {60, 60, 60, 7, 5, 60, 60, 2, 2, 5, 60, 103, 60};
  for (int i = 0; i < 13; ++i) put_i16(&n[208 + 2 * i], timers[i]);
  const int16_t errors[] = {20, 6, 15, 54, 1, 1, 6, 2, 4, 3, 1, 3, 3, 5, 16, 4, 8, 4};
  for (int i = 0; i < 18; ++i) put_i16(&n[244 + 2 * i], errors[i]);
  return n;
}

std::vector<uint8_t> expected_netwk2() {
  return expected(netwk2_size, {{0, 1}, {2, 1}, {4, 1}, {6, 1}});
}

TEST(DefaultData, EveryByteMatchesTheTable) {
  EXPECT_EQ(sizeof dflt, 1597u);
  EXPECT_EQ(bytes(dflt.unit, unit_size), expected_unit());
  EXPECT_EQ(bytes(dflt.unit2, unit2_size), expected_unit2());
  EXPECT_EQ(bytes(dflt.fleet, fleet_size), expected_fleet());
  EXPECT_EQ(bytes(dflt.netwk, netwk_size), expected_netwk());
  EXPECT_EQ(bytes(dflt.netwk2, netwk2_size), expected_netwk2());
}

void fill_all(data_set& set, uint8_t v) {
  for (int c = 0; c < 2; ++c) {
    std::memset(set.unit[c], v, unit_size);
    std::memset(set.unit2[c], v, unit2_size);
    std::memset(set.fleet[c], v, fleet_size);
    std::memset(set.netwk[c], v, netwk_size);
    std::memset(set.netwk2[c], v, netwk2_size);
  }
}

TEST(DefaultData, FillsOnlyTheChosenCopy) {
  data_set set;
  for (int c : {0, 1}) {
    fill_all(set, 0xAA);
    ASSERT_EQ(set_default_data(set, 1, static_cast<copy>(c)), 1);
    EXPECT_EQ(bytes(set.unit[c], unit_size), expected_unit());
    EXPECT_EQ(bytes(set.unit2[c], unit2_size), expected_unit2());
    EXPECT_EQ(bytes(set.fleet[c], fleet_size), expected_fleet());
    EXPECT_EQ(bytes(set.netwk[c], netwk_size), expected_netwk());
    EXPECT_EQ(bytes(set.netwk2[c], netwk2_size), expected_netwk2());
    const int other = 1 - c;
    EXPECT_EQ(bytes(set.unit[other], unit_size), std::vector<uint8_t>(unit_size, 0xAA));
    EXPECT_EQ(bytes(set.netwk2[other], netwk2_size), std::vector<uint8_t>(netwk2_size, 0xAA));
  }
}

TEST(DefaultData, UnknownSetOrCopyChangesNothing) {
  data_set set;
  const int calls[][2] = {{2, 0}, {0, 0}, {1, 2}, {1, -1}};
  for (const auto& call : calls) {
    fill_all(set, 0x55);
    EXPECT_EQ(set_default_data(set, call[0], static_cast<copy>(call[1])), 0);
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(bytes(set.unit[c], unit_size), std::vector<uint8_t>(unit_size, 0x55));
      EXPECT_EQ(bytes(set.fleet[c], fleet_size), std::vector<uint8_t>(fleet_size, 0x55));
    }
  }
}

}  // namespace
