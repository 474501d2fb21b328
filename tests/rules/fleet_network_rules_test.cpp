// The rules of the fleet page and network pages 4 to 9, and the completion check
// of the network hunt page, as verdicts on the values of a data set.
#include "rules/fleet_network_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/records.h"
#include "pages/catalogue.h"
#include "rules/validate.h"

namespace {

// A value typed into one field: its index on the page and whether it is accepted.
struct Case {
  int field;
  int16_t value;
  bool ok;
};

struct FleetNetworkRules : ::testing::Test {
  data_set set;
  rule_memory memory;
  int page = 0;
  verdict last;  // the verdict of the last field left

  // The fields of page p (4 to 9), by their index in its table.
  void open(int p) { page = p - 1; }
  const field_spec& field(int i) const { return form_specs[page].fields[i]; }
  void put(int i, int16_t v) { put_i16(value_in(set, field(i)), v); }
  void put_text(int i, const char* s) {
    std::memcpy(value_in(set, field(i)), s, std::strlen(s) + 1);
  }

  // The rule's verdict on field i as it holds its value: whether it is accepted.
  // A refusal has a reason and clears the field.
  bool leave(int i, rule_fn rule) {
    last = rule(set, field(i).place, memory);
    EXPECT_EQ(last.reason.empty(), last.ok) << "field " << i << ": " << last.reason;
    if (!last.ok) {
      EXPECT_EQ(last.shown, refusal_shown::beep_and_clear) << "field " << i;
    }
    return last.ok;
  }
  // The field the cursor goes on after once field i is left.
  int goes_on_after(int i) const {
    return last.field ? field_index(form_specs[page], last.field) : i;
  }

  void expect_cases(rule_fn rule, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      put(c.field, c.value);
      EXPECT_EQ(leave(c.field, rule), c.ok) << "field " << c.field << " value " << c.value;
    }
  }

  void set_fleet(std::size_t at, int16_t v) { put_i16(&set.fleet[0][at], v); }
  int16_t fleet_at(std::size_t at) const { return get_i16(&set.fleet[0][at]); }
  void set_channels(int16_t lowest, int16_t highest) {
    put_i16(&set.netwk[0][netwk_field::lowest_channel], lowest);
    put_i16(&set.netwk[0][netwk_field::highest_channel], highest);
  }
};

// Page 4 fields: 0 prefix, 1 fleet number, 3 highest indiv, 4 fleet group number,
// 6 highest group, 8 prime despatcher.

TEST_F(FleetNetworkRules, NumberPrefixAndFleetNumberBounds) {
  open(4);
  expect_cases(fld_validate_1, {{0, 199, false}, {0, 200, true}, {0, 327, true}, {0, 328, false}});
  expect_cases(fld_validate_4,
               {{1, 2000, false}, {1, 2001, true}, {1, 6050, true}, {1, 6051, false}});
}

TEST_F(FleetNetworkRules, HighestIndividualNumberSetsTheLowestNumberAndItem6) {
  open(4);
  struct Row {
    int16_t fleet_number, highest;
    bool ok;
    int16_t lowest, two_digit;  // afterwards; -1 where a refusal leaves them
  };
  const Row rows[] = {
      {2001, 19, false, -1, -1},
      {2001, 20, true, 20, 1},
      {2001, 89, true, 20, 1},
      {2001, 90, false, -1, -1},
      {2001, 150, false, -1, -1},
      {2001, 199, false, -1, -1},
      {2001, 200, true, 200, 0},
      {2001, 899, true, 200, 0},
      {2001, 900, false, -1, -1},
      // Fleet 6050 has base ident 8100: only offset 0 keeps to the mobile idents.
      {6050, 20, true, 20, 1},
      {6050, 21, false, -1, -1},
      {6050, 200, true, 200, 0},
      {6050, 201, false, -1, -1},
      {2000, 50, false, -1, -1},  // no fleet number
  };
  for (const Row& r : rows) {
    set_fleet(fleet_field::fleet_number, r.fleet_number);
    set_fleet(fleet_field::lowest_indiv, -1);
    set_fleet(fleet_field::two_digit_indiv, -1);
    put(3, r.highest);
    EXPECT_EQ(leave(3, fld_validate_8), r.ok) << r.fleet_number << " " << r.highest;
    EXPECT_EQ(fleet_at(fleet_field::lowest_indiv), r.lowest) << r.highest;
    EXPECT_EQ(fleet_at(fleet_field::two_digit_indiv), r.two_digit) << r.highest;
  }
}

TEST_F(FleetNetworkRules, FleetGroupNumberStaysOutOfTheOwnIndividualIdents) {
  open(4);
  struct Row {
    int16_t fleet_number, highest_indiv, group;
    bool ok;
  };
  const Row rows[] = {
      // Fleet 2001 with 20 to 89: individual idents 2 to 71.
      {2001, 89, 0, true},
      {2001, 89, 2001, false},
      {2001, 89, 2035, false},
      {2001, 89, 2036, true},
      {2001, 89, 6050, true},
      {2001, 89, 2000, false},
      {2001, 89, 6051, false},
      // Fleet 2100: individual idents 200 to 269; a group base below them is fine.
      {2100, 89, 2099, true},
      {2100, 89, 2100, false},
      {2100, 89, 2134, false},
      {2100, 89, 2135, true},
      {2001, 150, 3000, false},  // the own fleet has no highest individual ident
  };
  for (const Row& r : rows) {
    set_fleet(fleet_field::fleet_number, r.fleet_number);
    set_fleet(fleet_field::highest_indiv, r.highest_indiv);
    put(4, r.group);
    EXPECT_EQ(leave(4, fld_validate_5), r.ok) << r.fleet_number << " " << r.group;
  }
}

TEST_F(FleetNetworkRules, HighestGroupNumberSetsTheLowestNumberAndItem7) {
  open(4);
  struct Row {
    int16_t fleet_number, group, highest;
    bool ok;
    int16_t lowest, two_digit;  // afterwards; -1 where they are left as they were
  };
  const Row rows[] = {
      // No fleet group number: only 0.
      {2001, 0, 0, true, -1, -1},
      {2001, 0, 95, false, -1, -1},
      // Group fleet 3000 (base 2000) beside fleet 2001 (base 2).
      {2001, 3000, 90, true, 90, 1},
      {2001, 3000, 99, true, 90, 1},
      {2001, 3000, 100, false, -1, -1},
      {2001, 3000, 899, false, -1, -1},
      {2001, 3000, 900, true, 900, 0},
      {2001, 3000, 998, true, 900, 0},
      {2001, 3000, 999, false, -1, -1},
      {2001, 3000, 0, false, -1, -1},
      // Group fleet 2075 (base 150) below fleet 2100 (base 200): the group idents
      // may reach 199 but not the own base ident.
      {2100, 2075, 949, true, 900, 0},
      {2100, 2075, 950, false, -1, -1},
      {2100, 2075, 99, true, 90, 1},
      // Group fleet 6050 (base 8100): the idents end at 8100.
      {2001, 6050, 90, true, 90, 1},
      {2001, 6050, 91, false, -1, -1},
  };
  for (const Row& r : rows) {
    set_fleet(fleet_field::fleet_number, r.fleet_number);
    set_fleet(fleet_field::group_number, r.group);
    set_fleet(fleet_field::lowest_group, -1);
    set_fleet(fleet_field::two_digit_group, -1);
    put(6, r.highest);
    EXPECT_EQ(leave(6, fld_validate_9), r.ok) << r.group << " " << r.highest;
    EXPECT_EQ(fleet_at(fleet_field::lowest_group), r.lowest) << r.group << " " << r.highest;
    EXPECT_EQ(fleet_at(fleet_field::two_digit_group), r.two_digit) << r.group << " " << r.highest;
  }
}

TEST_F(FleetNetworkRules, ARefusedHighestGroupNumberKeepsTheDerivedValuesOfTheLastAccepted) {
  open(4);
  set_fleet(fleet_field::fleet_number, 2100);
  set_fleet(fleet_field::group_number, 2075);
  put(6, 99);
  ASSERT_EQ(leave(6, fld_validate_9), 1);
  // 950 passes the band test (it would derive 900 and 0) but fails the final one.
  put(6, 950);
  EXPECT_EQ(leave(6, fld_validate_9), 0);
  EXPECT_EQ(fleet_at(fleet_field::lowest_group), 90);
  EXPECT_EQ(fleet_at(fleet_field::two_digit_group), 1);
}

TEST_F(FleetNetworkRules, PrimeDespatcherIsZeroOrAnIndividualNumberOfTheFleet) {
  open(4);
  set_fleet(fleet_field::lowest_indiv, 20);
  set_fleet(fleet_field::highest_indiv, 89);
  expect_cases(fld_validate_13,
               {{8, 0, true}, {8, 19, false}, {8, 20, true}, {8, 89, true}, {8, 90, false}});
  set_fleet(fleet_field::lowest_indiv, 200);
  set_fleet(fleet_field::highest_indiv, 250);
  expect_cases(fld_validate_13, {{8, 89, false}, {8, 200, true}, {8, 250, true}, {8, 251, false}});
}

// Page 5 fields: 0 type, 1 identity code, 2 zone length, 3 area length, 4 RQR,
// 5 to 7 message counts, 8 call time limit units.

TEST_F(FleetNetworkRules, NetworkTypeIsNOrR) {
  open(5);
  const struct {
    const char* type;
    bool ok;
  } rows[] = {{"N", true}, {"R", true}, {"X", false}, {"", false}};
  for (const auto& r : rows) {
    put_text(0, r.type);
    EXPECT_EQ(leave(0, fld_validate_19_a), r.ok) << r.type;
  }
}

TEST_F(FleetNetworkRules, IdentityCodeAndFieldLengthsDependOnTheNetworkType) {
  open(5);
  const struct {
    const char* type;
    std::vector<Case> cases;
  } rows[] = {
      {"N",
       {{1, 0, true},
        {1, 3, true},
        {1, 4, false},
        {1, 128, false},
        {1, -1, false},
        {2, 9, true},
        {2, 5, true},
        {3, 9, true},
        {3, 10, false}}},
      {"R",
       {{1, 4, true},
        {1, 127, true},
        {1, 128, false},
        {2, 4, true},
        {2, 5, false},
        {3, 0, true},
        {3, -1, false}}},
      {"X", {{1, 0, false}, {2, 0, false}, {3, 0, false}}},
  };
  for (const auto& r : rows) {
    put_text(0, r.type);
    for (const Case& c : r.cases) {
      put(c.field, c.value);
      const rule_fn f = c.field == 1 ? fld_validate_19_b : fld_validate_17_18;
      EXPECT_EQ(leave(c.field, f), c.ok) << r.type << " field " << c.field << " value " << c.value;
    }
  }
}

TEST_F(FleetNetworkRules, NetworkIdentityPageBounds) {
  open(5);
  expect_cases(fld_validate_40, {{4, -1, false}, {4, 0, true}, {4, 32767, true}});
  expect_cases(fld_validate_96, {{5, 0, false}, {5, 1, true}, {6, 3, true}, {7, 4, false}});
  expect_cases(fld_validate_101, {{8, -1, false}, {8, 0, true}, {8, 60, true}, {8, 61, false}});
}

// Page 6 fields: 0 lowest channel, 1 highest channel, 4 revalidation hunt time,
// then blocks 1 to 10 as 5 + 2(k - 1) (lowest) and 6 + 2(k - 1) (highest).

TEST_F(FleetNetworkRules, NetworkChannelLimitsAndRevalidationTime) {
  open(6);
  expect_cases(fld_validate_23, {{0, 0, false}, {0, 1, true}, {0, 1023, true}, {0, 1024, false}});
  set_channels(100, 500);
  expect_cases(fld_validate_24,
               {{1, 99, false}, {1, 100, true}, {1, 1023, true}, {1, 1024, false}});
  expect_cases(fld_validate_107, {{4, 0, true},
                                  {4, 2, true},
                                  {4, 3, false},
                                  {4, 510, true},
                                  {4, 511, false},
                                  {4, 512, false},
                                  {4, -2, false}});
}

TEST_F(FleetNetworkRules, HuntBlocksAscendAndZeroOrTheTopChannelEndsTheList) {
  open(6);
  set_channels(10, 500);
  struct Row {
    int field;
    int16_t before;  // the field before: block 1's highest channel for block 2
    int16_t value;
    bool ok;
    int curfld;  // the field the cursor goes on after
  };
  const Row rows[] = {
      // Block 1 lowest: above the network's lowest channel - 1.
      {5, 0, 9, false, 5},
      {5, 0, 10, true, 5},
      {5, 0, 500, true, 5},
      {5, 0, 501, false, 5},
      {5, 0, 0, true, 0},
      // Block 2 lowest: above block 1's highest channel.
      {7, 20, 20, false, 7},
      {7, 20, 21, true, 7},
      {7, 20, 0, true, 0},
      // Block 1 highest: from the block's lowest channel; the top channel ends the list.
      {6, 10, 9, false, 6},
      {6, 10, 10, true, 6},
      {6, 10, 499, true, 6},
      {6, 10, 500, true, 0},
      {6, 10, 501, false, 6},
  };
  for (const Row& r : rows) {
    put(r.field - 1, r.before);
    put(r.field, r.value);
    const rule_fn f = r.field % 2 ? fld_validate_25_a : fld_validate_25_b;
    EXPECT_EQ(leave(r.field, f), r.ok) << "field " << r.field << " value " << r.value;
    EXPECT_EQ(goes_on_after(r.field), r.curfld) << "field " << r.field << " value " << r.value;
  }
}

TEST_F(FleetNetworkRules, HuntPageCheckClearsUnusedBlocksAndRefusesDisorder) {
  constexpr int blocks = 10;
  struct Row {
    int16_t lo[blocks], hi[blocks];  // as stored
    bool ok;
    int used;  // blocks left after the check
  };
  const Row rows[] = {
      {{10, 21, 0, 40}, {20, 30, 0, 50}, true, 2},
      {{10, 20}, {20, 30}, false, 2},  // block 2 starts inside block 1
      {{30}, {20}, false, 1},          // reversed
      // Block 2 ends at the network's top channel: the block after it is dropped.
      {{10, 21, 600}, {20, 500, 700}, true, 2},
      // Block 1 ending at the top does not end the scan: a leftover block 2 is tested.
      {{10, 5}, {500, 6}, false, 2},
      {{1, 11, 21, 31, 41, 51, 61, 71, 81, 91},
       {10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
       true,
       10},
  };
  set_channels(1, 500);
  for (const Row& r : rows) {
    for (int k = 0; k < blocks; ++k) {
      put_i16(&set.netwk2[0][8 + 4 * k], r.lo[k]);
      put_i16(&set.netwk2[0][10 + 4 * k], r.hi[k]);
    }
    const verdict v = tra_validate_25(set, memory);
    EXPECT_EQ(v.ok, r.ok) << "row with " << r.lo[0] << ".." << r.hi[0];
    EXPECT_EQ(v.field, r.ok ? record_place{} : netwk2_record + netwk2_field::hunt_blocks.at);
    for (int k = 0; k < blocks; ++k) {
      const bool kept = k < r.used;
      EXPECT_EQ(get_i16(&set.netwk2[0][8 + 4 * k]), kept ? r.lo[k] : 0) << "block " << k + 1;
      EXPECT_EQ(get_i16(&set.netwk2[0][10 + 4 * k]), kept ? r.hi[k] : 0) << "block " << k + 1;
    }
  }
}

// Page 7: entry n is fields 2n - 2 (type) and 2n - 1 (channel number).

TEST_F(FleetNetworkRules, NormalHuntTypesNeedAChannelOnTheEntryBefore) {
  open(7);
  const struct {
    int field;
    int16_t channel_before;  // the entry before's channel number
    const char* type;
    bool ok;
  } rows[] = {
      {0, 0, "C", true},   {0, 0, "T", true},    {0, 0, "", true}, {0, 0, "X", false},
      {2, 0, "C", false},  {2, 0, "T", false},   {2, 0, "", true}, {2, 15, "T", true},
      {62, 0, "C", false}, {62, 300, "C", true},
  };
  for (const auto& r : rows) {
    if (r.field > 0) put(r.field - 1, r.channel_before);
    put_text(r.field, r.type);
    EXPECT_EQ(leave(r.field, fld_validate_21_a), r.ok) << "field " << r.field << " type " << r.type;
  }
}

TEST_F(FleetNetworkRules, NormalHuntChannelIsANetworkChannelOrZeroWithoutType) {
  open(7);
  set_channels(10, 500);
  const struct {
    const char* type;
    int16_t channel;
    bool ok;
  } rows[] = {
      {"C", 0, false},   {"C", 9, false}, {"C", 10, true}, {"C", 500, true},
      {"C", 501, false}, {"T", 15, true}, {"", 0, true},   {"", 15, false},
  };
  for (const auto& r : rows) {
    put_text(0, r.type);
    put(1, r.channel);
    EXPECT_EQ(leave(1, fld_validate_21_b), r.ok) << r.type << " " << r.channel;
  }
}

// Page 8: 0 TC, 1 TD, 2 TJ, 3 TN, 4 TS, 5 TT, 6 to 10 TA to TW, 11 NT, 12 default call
// time limit.

TEST_F(FleetNetworkRules, TimeoutBoundsAndSteps) {
  open(8);
  expect_cases(fld_validate_tc,
               {{0, 0, true}, {0, 15, false}, {0, 120, true}, {0, 125, false}, {0, 130, false}});
  expect_cases(fld_validate_td, {{1, 35, true}, {1, 33, false}, {1, 70, true}, {1, 75, false}});
  expect_cases(fld_validate_tj_tt,
               {{2, 60, true}, {2, 65, false}, {2, 70, false}, {5, 10, true}, {5, -10, false}});
  expect_cases(fld_validate_tn_ts, {{3, 10, true}, {3, 11, false}, {4, 0, true}, {4, -1, false}});
  expect_cases(fld_validate_t, {{6, 0, false}, {7, 1, true}, {10, 255, true}, {10, 256, false}});
  expect_cases(fld_validate_nt, {{11, 0, false},
                                 {11, 103, true},
                                 {11, 200, false},
                                 {11, 206, true},
                                 {11, 1236, true},
                                 {11, 1339, false}});
  expect_cases(fld_validate_71, {{12, 0, true},
                                 {12, 29, false},
                                 {12, 30, true},
                                 {12, 255, true},
                                 {12, 256, false},
                                 {12, -1, false}});
}

// Page 9: 4 and 5 the NV values; all others plain error parameters.

TEST_F(FleetNetworkRules, ErrorParameterBounds) {
  open(9);
  expect_cases(fld_validate_nv, {{4, 0, false}, {4, 1, true}, {5, 16, true}, {5, 17, false}});
  expect_cases(fld_validate_n,
               {{0, -1, false}, {0, 0, true}, {0, 256, false}, {1, 255, true}, {17, 255, true}});
}

}  // namespace
