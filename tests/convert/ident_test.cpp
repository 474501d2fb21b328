// Ident arithmetic: fleet numbers, in-fleet numbers and idents, and the limits of
// a fleet's definition.
#include "convert/ident.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "data/records.h"

namespace {

TEST(Ident, BaseIdent) {
  const int16_t cases[][2] = {{2001, 2}, {6050, 8100}, {2351, 702}, {2000, 0},
                              {6051, 0}, {0, 0},       {-2001, 0}};
  for (const auto& [f, base] : cases) EXPECT_EQ(conv_to_base_ident(f), base) << f;
}

TEST(Ident, BaseIdentBackToFleetNumber) {
  const std::pair<int16_t, std::optional<int16_t>> cases[] = {
      {2, 2001}, {8100, 6050}, {702, 2351}, {0, std::nullopt},     {3, std::nullopt},
      {8102, std::nullopt},    {-2, std::nullopt},                 {701, std::nullopt}};
  for (const auto& [base, f] : cases) EXPECT_EQ(base_ident_to_fleet(base), f) << base;
}

constexpr std::nullopt_t none = std::nullopt;

TEST(Ident, NumbersAndIdents) {
  enum kind { indiv_to_ident, ident_to_indiv, group_to_ident, ident_to_group };
  struct row {
    kind k;
    int16_t value, fleet;
    bool two_digit;
    std::optional<int16_t> expected;
  };
  const row rows[] = {
      // individual numbers of fleet 2001 (base 2); the width is not consulted
      {indiv_to_ident, 20, 2001, false, 2},
      {indiv_to_ident, 89, 2001, false, 71},
      {indiv_to_ident, 200, 2001, false, 2},
      {indiv_to_ident, 899, 2001, false, 701},
      {indiv_to_ident, 899, 6050, false, 8799},
      {indiv_to_ident, 19, 2001, false, none},
      {indiv_to_ident, 90, 2001, false, none},
      {indiv_to_ident, 199, 2001, false, none},
      {indiv_to_ident, 900, 2001, false, none},
      {indiv_to_ident, 0, 2001, false, none},
      {indiv_to_ident, 25, 2000, false, 5},  // no fleet: base 0
      // idents back to individual numbers
      {ident_to_indiv, 2, 2001, true, 20},
      {ident_to_indiv, 71, 2001, true, 89},
      {ident_to_indiv, 72, 2001, true, none},
      {ident_to_indiv, 1, 2001, true, none},
      {ident_to_indiv, 2, 2001, false, 200},
      {ident_to_indiv, 701, 2001, false, 899},
      {ident_to_indiv, 702, 2001, false, none},
      {ident_to_indiv, 8100, 6050, true, 20},
      // group numbers of fleet group 2351 (base 702)
      {group_to_ident, 90, 2351, false, 702},
      {group_to_ident, 99, 2351, false, 711},
      {group_to_ident, 900, 2351, false, 702},
      {group_to_ident, 998, 2351, false, 800},
      {group_to_ident, 89, 2351, false, none},
      {group_to_ident, 100, 2351, false, none},
      {group_to_ident, 899, 2351, false, none},
      {group_to_ident, 999, 2351, false, none},
      // idents back to group numbers
      {ident_to_group, 702, 2351, true, 90},
      {ident_to_group, 711, 2351, true, 99},
      {ident_to_group, 712, 2351, true, none},
      {ident_to_group, 701, 2351, true, none},
      {ident_to_group, 702, 2351, false, 900},
      {ident_to_group, 800, 2351, false, 998},
      {ident_to_group, 801, 2351, false, none},
  };
  for (const row& r : rows) {
    std::optional<int16_t> got;
    switch (r.k) {
      case indiv_to_ident: got = indiv_number_to_ident(r.value, r.fleet); break;
      case ident_to_indiv: got = ident_to_indiv_number(r.value, r.fleet, r.two_digit); break;
      case group_to_ident: got = group_number_to_ident(r.value, r.fleet); break;
      case ident_to_group: got = ident_to_group_number(r.value, r.fleet, r.two_digit); break;
    }
    EXPECT_EQ(got, r.expected) << "kind " << r.k << " value " << r.value << " fleet " << r.fleet
                               << " two-digit " << r.two_digit;
  }
}

void set_fleet(data_set& set, int c, int16_t fleet_number, int16_t highest_indiv,
               int16_t group_number, int16_t lowest_group, int16_t highest_group) {
  uint8_t* fleet = set.fleet[c];
  std::memset(fleet, 0, fleet_size);
  put_i16(&fleet[fleet_field::fleet_number], fleet_number);
  put_i16(&fleet[fleet_field::highest_indiv], highest_indiv);
  put_i16(&fleet[fleet_field::group_number], group_number);
  put_i16(&fleet[fleet_field::lowest_group], lowest_group);
  put_i16(&fleet[fleet_field::highest_group], highest_group);
}

TEST(Ident, HighestIndividualIdent) {
  const int16_t cases[][3] = {
      // fleet number, highest individual number, highest ident
      {2001, 20, 2},   {2001, 89, 71},   {2001, 200, 2},  {2001, 899, 701}, {6050, 200, 8100},
      {6050, 210, -1}, {6050, 20, 8100}, {6050, 21, -1},  {2001, 150, -1},  {2001, 950, -1},
      {2001, 19, -1},  {2001, 0, -1},    {2000, 899, -1}, {6051, 200, -1},
  };
  data_set set;
  for (int c : {0, 1}) {
    for (const auto& [f, h, expected] : cases) {
      set_fleet(set, c, f, h, 0, 0, 0);
      set_fleet(set, 1 - c, 2001, 899, 0, 0, 0);  // the other copy must not count
      EXPECT_EQ(calc_max_indiv_ident(set, static_cast<copy>(c)), expected)
          << "copy " << c << " F " << f << " H " << h;
    }
  }
}

TEST(Ident, HighestGroupIdent) {
  const int16_t cases[][4] = {
      // fleet group number, lowest, highest group number, highest ident
      {0, 5, 2000, 0},        {0, 900, 998, 0},                            // no groups
      {2351, 90, 99, 711},    {2351, 90, 95, 707},   {2351, 95, 99, 706},  // two digits: from
                                                                           // lowest
      {2351, 900, 998, 800},  {2351, 950, 960, 762},                       // three digits: from 900
      {2351, 90, 950, 752},                                                // mixed: from 900
      {2351, 89, 99, -1},     {2351, 90, 999, -1},   {2351, 95, 92, -1},   {2351, 100, 998, -1},
      {2351, 90, 899, -1},    {2351, 0, 0, -1},      {2000, 900, 998, -1}, {6051, 90, 99, -1},
      {6050, 900, 900, 8100}, {6050, 900, 901, -1},
  };
  data_set set;
  for (int c : {0, 1}) {
    for (const auto& [g, l, h, expected] : cases) {
      set_fleet(set, c, 2001, 899, g, l, h);
      set_fleet(set, 1 - c, 2001, 899, 2351, 900, 998);
      EXPECT_EQ(calc_max_group_ident(set, static_cast<copy>(c)), expected)
          << "copy " << c << " G " << g << " L " << l << " H " << h;
    }
  }
}

TEST(Ident, PowerOf) {
  const int32_t cases[][3] = {{2, 0, 1}, {2, 1, 2}, {2, 9, 512}, {3, 4, 81}, {2, 30, 1 << 30},
                              {1, 5, 0}, {0, 3, 0}, {-2, 3, 0},  {2, -1, 0}};
  for (const auto& [b, e, expected] : cases)
    EXPECT_EQ(calc_power_of(static_cast<int16_t>(b), static_cast<int16_t>(e)), expected)
        << b << "^" << e;
}

TEST(Ident, DialModesReadTheScreenCopy) {
  const int16_t cases[][4] = {// highest individual, highest group, individual width, group width
                              {89, 99, 2, 2},
                              {90, 100, 3, 3},
                              {899, 998, 3, 3},
                              {20, 900, 2, 3},
                              {0, 0, 2, 2}};
  data_set set;
  for (const auto& [hi, hg, wi, wg] : cases) {
    set_fleet(set, 0, 2001, hi, 2351, 0, hg);
    set_fleet(set, 1, 2001, 899 - hi, 2351, 0, 998 - hg);  // the radio copy must not count
    EXPECT_EQ(get_indiv_dial_mode(set), wi) << hi;
    EXPECT_EQ(get_group_dial_mode(set), wg) << hg;
  }
}

}  // namespace
