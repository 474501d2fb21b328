// The rules of the unit pages 1 to 3 as verdicts on the values of a data set, and
// their place in the catalogue.
#include "rules/unit_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/records.h"
#include "pages/catalogue.h"
#include "rules/validate.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace unit_rules_tests {

// What a rule is expected to say of a value.
enum Verdict {
  refused,   // with a reason, the field to be cleared
  accepted,  // the cursor goes on in sequence
  skipping,  // the cursor goes on after the destination's other form, two fields on
};

const char* name(Verdict v) {
  static const char* const names[] = {"refused", "accepted", "accepted with skip"};
  return names[v];
}

// A numbering plan of the fleet record.
struct FleetPlan {
  int16_t prefix, fleet_number, lowest_indiv, highest_indiv, group_number, lowest_group,
      highest_group;
};
constexpr FleetPlan two_digit_fleet{200, 2001, 20, 89, 2100, 90, 99};

struct UnitRules : ::testing::Test {
  data_set set;
  rule_memory memory;
  const field_spec* fields = nullptr;

  void SetUp() override {
    use_fleet(two_digit_fleet);
    use_network('N', 0, 0);
  }

  void use_fleet(const FleetPlan& p) {
    uint8_t* f = set.fleet[0];
    put_i16(f + fleet_field::number_prefix, p.prefix);
    put_i16(f + fleet_field::fleet_number, p.fleet_number);
    put_i16(f + fleet_field::lowest_indiv, p.lowest_indiv);
    put_i16(f + fleet_field::highest_indiv, p.highest_indiv);
    put_i16(f + fleet_field::group_number, p.group_number);
    put_i16(f + fleet_field::lowest_group, p.lowest_group);
    put_i16(f + fleet_field::highest_group, p.highest_group);
  }
  void use_network(char type, int16_t zone_length, int16_t area_length) {
    put_i16(set.netwk[0] + netwk_field::network_type, type);
    put_i16(set.netwk[0] + netwk_field::zone_length, zone_length);
    put_i16(set.netwk[0] + netwk_field::area_length, area_length);
  }

  // The fields of page (1 to 3), by their index in its table.
  void open(int page) { fields = form_specs[page - 1].fields; }
  void put(int field, int16_t v) { put_i16(value_in(set, fields[field]), v); }
  void put_text(int field, const char* s) {
    std::memcpy(value_in(set, fields[field]), s, std::strlen(s) + 1);
  }

  // The rule's verdict on field i as it holds its value, checked against the one
  // expected: a refusal has a reason and clears the field; a skip goes on after the
  // field two on.
  verdict leave(rule_fn rule, int i, Verdict expected) {
    const verdict v = rule(set, fields[i].place, memory);
    EXPECT_EQ(v.ok, expected != refused) << name(expected);
    EXPECT_EQ(v.reason.empty(), expected != refused) << name(expected) << ": " << v.reason;
    EXPECT_EQ(v.shown, refusal_shown::beep_and_clear) << name(expected);
    EXPECT_EQ(v.field, expected == skipping ? fields[i + 2].place : record_place{})
        << name(expected);
    return v;
  }

  struct Case {
    int16_t value;
    Verdict verdict;
  };
  void expect_cases(rule_fn rule, int field, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE("field " + std::to_string(field) + " value " + std::to_string(c.value));
      put(field, c.value);
      leave(rule, field, c.verdict);
    }
  }
  struct TextCase {
    const char* text;
    Verdict verdict;
  };
  void expect_texts(rule_fn rule, int field, const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
      SCOPED_TRACE("field " + std::to_string(field) + " text \"" + c.text + '"');
      put_text(field, c.text);
      leave(rule, field, c.verdict);
    }
  }
};

// Page 1 fields: 4 own individual number; group address k at 3k + 2 to 3k + 4;
// 18, 19 items 88, 99; 21, 22 items 89, 100; 24 call queue size; 26 category.

TEST_F(UnitRules, OwnIndividualNumberHasTheFleetsNumberingWidth) {
  open(1);
  use_fleet({200, 2001, 20, 89, 0, 0, 0});
  expect_cases(fld_validate_2, 4,
               {{19, refused},
                {20, accepted},
                {89, accepted},
                {90, refused},
                {95, refused},
                {250, refused}});
  use_fleet({200, 2001, 200, 250, 0, 0, 0});
  expect_cases(fld_validate_2, 4,
               {{95, refused},
                {199, refused},
                {200, accepted},
                {250, accepted},
                {899, accepted},
                {900, refused}});
}

TEST_F(UnitRules, GroupAddressNumberSkipsItsPrefixAndIdent) {
  open(1);
  for (int address_field : {5, 8, 11, 14}) {
    expect_cases(fld_validate_3_a, address_field,
                 {{0, accepted}, {89, refused}, {90, skipping}, {99, skipping}, {100, refused}});
  }
  use_fleet({200, 2001, 20, 89, 2100, 900, 950});
  expect_cases(fld_validate_3_a, 5,
               {{0, accepted}, {899, refused}, {900, skipping}, {950, skipping}, {951, refused}});
}

TEST_F(UnitRules, GroupAddressPrefixAndIdent) {
  open(1);
  expect_cases(fld_validate_3_b, 6,
               {{-1, refused}, {0, accepted}, {127, accepted}, {128, refused}});
  // Prefix 0 with ident 0 is no address; any other prefix needs a mobile ident.
  put(6, 0);
  expect_cases(fld_validate_3_c, 7,
               {{0, accepted},
                {1, refused},
                {2, accepted},
                {500, accepted},
                {8100, accepted},
                {8101, refused}});
  put(6, 5);
  expect_cases(fld_validate_3_c, 7,
               {{0, refused}, {1, refused}, {2, accepted}, {8100, accepted}, {8101, refused}});
}

TEST_F(UnitRules, CallableIndividualRange) {
  open(1);
  expect_cases(fld_validate_88, 18,
               {{0, accepted}, {19, refused}, {20, accepted}, {89, accepted}, {90, refused}});
  put(18, 30);
  expect_cases(fld_validate_99, 19,
               {{0, accepted}, {29, refused}, {30, accepted}, {89, accepted}, {90, refused}});
  put(18, 0);
  expect_cases(fld_validate_99, 19, {{0, accepted}, {20, accepted}});
}

TEST_F(UnitRules, CallableGroupRange) {
  open(1);
  expect_cases(fld_validate_89, 21,
               {{0, accepted}, {89, refused}, {90, accepted}, {99, accepted}, {100, refused}});
  put(21, 95);
  expect_cases(fld_validate_100, 22,
               {{0, accepted}, {94, refused}, {95, accepted}, {99, accepted}, {100, refused}});
}

TEST_F(UnitRules, CallQueueSizeAndControlCategory) {
  open(1);
  expect_cases(fld_validate_105, 24, {{0, refused}, {1, accepted}, {19, accepted}, {20, refused}});
  expect_texts(fld_validate_20, 26,
               {{"", refused}, {"@", refused}, {"A", accepted}, {"D", accepted}, {"E", refused}});
}

// Page 2: preset n is fields 6n to 6n + 5: call type, prefix, fleet number,
// number, MPT 1327 prefix, ident.

TEST_F(UnitRules, PresetCallType) {
  open(2);
  expect_texts(fld_validate_10, 54,
               {{"SC", accepted},
                {"ED", accepted},
                {"LD", accepted},
                {"", refused},
                {"S", refused},
                {"CS", refused}});
}

TEST_F(UnitRules, PresetPrefixesAndFleetNumber) {
  open(2);
  expect_cases(fld_validate_10_a, 1,
               {{0, accepted},
                {1, refused},
                {199, refused},
                {200, accepted},
                {327, accepted},
                {328, refused}});
  expect_cases(fld_validate_10_d, 4,
               {{-1, refused}, {0, accepted}, {127, accepted}, {128, refused}});
  put(1, 0);
  expect_cases(
      fld_validate_10_b, 2,
      {{0, accepted}, {2000, refused}, {2001, accepted}, {6050, accepted}, {6051, refused}});
  put(1, 200);
  expect_cases(fld_validate_10_b, 2, {{0, refused}, {2001, accepted}});
}

TEST_F(UnitRules, PresetIdent) {
  open(2);
  put(4, 0);
  expect_cases(fld_validate_10_e, 5,
               {{0, accepted},
                {1, refused},
                {2, accepted},
                {8100, accepted},
                {8101, refused},
                {8120, refused},
                {8121, accepted},
                {8135, accepted},
                {8136, accepted},
                {8180, accepted},
                {8181, refused}});
  put(4, 5);
  expect_cases(fld_validate_10_e, 5, {{0, refused}, {8121, accepted}});
}

// The number of a preset, with the prefix p and fleet number f before it.
struct Destination {
  int16_t p, f, n;
  Verdict verdict;
};

void expect_destinations(UnitRules& t, const std::vector<Destination>& rows) {
  const int preset = 3;  // fields 18 to 23
  for (const Destination& d : rows) {
    SCOPED_TRACE(std::to_string(d.p) + "/" + std::to_string(d.f) + "/" + std::to_string(d.n));
    t.put(6 * preset + 1, d.p);
    t.put(6 * preset + 2, d.f);
    t.put(6 * preset + 3, d.n);
    t.leave(fld_validate_10_c, 6 * preset + 3, d.verdict);
  }
}

TEST_F(UnitRules, PresetNumberOfTheOwnFleet) {
  open(2);
  // Own prefix 200, fleet 2001 with 20 to 89, fleet group number 2100 with 90 to 99.
  expect_destinations(*this, {
                                 {0, 0, 0, accepted},  // left to the ident form
                                 // Own fleet number given: its individual numbers.
                                 {200, 2001, 20, skipping},
                                 {200, 2001, 89, skipping},
                                 {0, 2001, 50, skipping},
                                 {200, 2001, 19, refused},
                                 {200, 2001, 95, refused},
                                 // No fleet number: group numbers, then individual numbers.
                                 {200, 0, 95, skipping},
                                 {0, 0, 90, skipping},
                                 {200, 0, 50, skipping},
                                 {200, 0, 100, refused},
                                 {0, 0, 19, refused},
                                 // The fleet group number given: its group numbers.
                                 {200, 2100, 90, skipping},
                                 {200, 2100, 99, skipping},
                                 {200, 2100, 50, refused},
                             });
}

TEST_F(UnitRules, PresetNumberOfAnotherFleet) {
  open(2);
  expect_destinations(
      *this, {
                 // Base ident of 3000 is 2000, of 6050 8100: the ident must stay at most 8100.
                 {200, 3000, 25, skipping},
                 {200, 6050, 20, skipping},
                 {200, 6050, 25, refused},
                 {200, 6050, 200, skipping},
                 {200, 6050, 201, refused},
                 {200, 3000, 998, skipping},
                 {200, 6050, 900, skipping},
                 {200, 6050, 901, refused},
                 {200, 6050, 90, skipping},
                 {200, 6050, 91, refused},
                 // In no band of numbers.
                 {200, 3000, 150, refused},
                 {200, 3000, 100, refused},
                 {200, 3000, 999, refused},
                 {200, 3000, 19, refused},
                 // No fleet number.
                 {200, 2000, 25, refused},
                 {200, 6051, 25, refused},
                 // Another prefix: a missing fleet is the own fleet for individual numbers, the
                 // fleet group number for group numbers.
                 {300, 0, 25, skipping},
                 {300, 0, 95, skipping},
                 {300, 2001, 25, skipping},
                 {300, 2001, 150, refused},
                 // Prefix 0 stands for the own prefix.
                 {0, 3000, 25, skipping},
             });
}

TEST_F(UnitRules, PresetNumberWithoutFleetGroupOrOwnPrefix) {
  open(2);
  // No fleet group number: the group bounds count as 0 even if stale ones are stored.
  use_fleet({200, 2001, 20, 89, 0, 90, 99});
  expect_destinations(*this, {
                                 {200, 0, 95, refused},
                                 {200, 0, 50, skipping},
                                 {300, 0, 95, refused},
                                 {200, 3000, 95, skipping},
                             });
  // No own prefix: prefix 0 cannot stand for it.
  use_fleet({0, 2001, 20, 89, 2100, 90, 99});
  expect_destinations(*this, {{0, 3000, 25, refused}, {200, 3000, 25, skipping}});
}

// Page 3: authorisation k is fields 2k - 2 (cover) and 2k - 1 (id); 16 home zone.

TEST_F(UnitRules, AuthorisationCover) {
  open(3);
  expect_texts(fld_validate_16_a, 14,
               {{"", accepted},
                {"ZONE", accepted},
                {"AREA", accepted},
                {"FULL", accepted},
                {"NONE", accepted},
                {"ZON", refused},
                {"X", refused}});
}

TEST_F(UnitRules, AcquisitionIdByCoverAndNetwork) {
  open(3);
  const char* const invalid = "Invalid network specified";
  const char* const zone_long = "Zone field length exceeds permissable maximum";
  const char* const zone_unset = "Zone field length not yet specified, maximum assumed for now";
  const char* const area_long = "Area field length exceeds permissable maximum";
  const char* const area_unset = "Area field length not yet specified, maximum assumed for now";
  const struct {
    char type;
    int16_t zone, area;
    const char* cover;
    int16_t id;
    Verdict verdict;
    const char* message;  // null: none
  } rows[] = {
      {'N', 0, 0, "", 0, accepted, nullptr},
      {'X', 0, 0, "", 0, accepted, nullptr},  // no id needs no network
      {'N', 0, 0, "", 1, refused, nullptr},
      {'X', 3, 3, "", 1, refused, invalid},
      {'X', 3, 3, "FULL", 0, refused, invalid},
      {'N', 3, 0, "ZONE", 7, accepted, nullptr},
      {'N', 3, 0, "ZONE", 8, refused, nullptr},
      {'N', 9, 0, "ZONE", 511, accepted, nullptr},
      {'N', 10, 0, "ZONE", 0, refused, zone_long},
      {'R', 4, 0, "ZONE", 15, accepted, nullptr},
      {'R', 5, 0, "ZONE", 0, refused, zone_long},
      {'N', 0, 0, "ZONE", 511, accepted, zone_unset},
      {'N', 0, 0, "ZONE", 512, refused, zone_unset},
      {'N', -1, 0, "ZONE", 511, accepted, zone_unset},
      {'R', 0, 0, "ZONE", 15, accepted, zone_unset},
      {'R', 0, 0, "ZONE", 16, refused, zone_unset},
      {'N', 0, 2, "AREA", 3, accepted, nullptr},
      {'N', 0, 2, "AREA", 4, refused, nullptr},
      {'R', 0, 5, "AREA", 0, refused, area_long},
      {'R', 0, 0, "AREA", 15, accepted, area_unset},
      {'N', 0, 0, "AREA", 512, refused, area_unset},
      {'N', 0, 0, "FULL", 511, accepted, nullptr},
      {'N', 0, 0, "FULL", 512, refused, nullptr},
      {'R', 0, 0, "FULL", 15, accepted, nullptr},
      {'R', 0, 0, "FULL", 16, refused, nullptr},
      {'N', 3, 3, "NONE", 0, accepted, nullptr},
      {'N', 3, 3, "NONE", 1, refused, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(1, r.type) + " zone " + std::to_string(r.zone) + " area " +
                 std::to_string(r.area) + " cover \"" + r.cover + "\" id " + std::to_string(r.id));
    use_network(r.type, r.zone, r.area);
    put_text(0, r.cover);
    put(1, r.id);
    const verdict v = leave(fld_validate_16_b, 1, r.verdict);
    EXPECT_STREQ(v.message ? v.message : "(none)", r.message ? r.message : "(none)");
  }
}

TEST_F(UnitRules, HomeZoneFitsTheZoneFieldLength) {
  open(3);
  use_network('N', 3, 0);
  expect_cases(fld_validate_64, 16, {{-1, refused}, {0, accepted}, {7, accepted}, {8, refused}});
  use_network('N', 9, 0);
  expect_cases(fld_validate_64, 16, {{511, accepted}, {512, refused}});
  use_network('N', 0, 0);
  expect_cases(fld_validate_64, 16, {{0, accepted}, {1, refused}});
  // Lengths only a damaged record holds: every code a 16-bit field takes fits.
  for (int16_t length : {int16_t{16}, int16_t{31}, int16_t{32}, int16_t{40}}) {
    use_network('N', length, 0);
    expect_cases(fld_validate_64, 16, {{-1, refused}, {0, accepted}, {32767, accepted}});
  }
}

// Every field of the unit pages carries the validate function of its role, and the
// fields without rules carry none.
TEST(UnitRulesCatalogue, EachUnitPageFieldHasItsValidateFunction) {
  std::vector<std::vector<rule_fn>> pages(3);
  pages[0].assign(30, nullptr);
  pages[0][4] = fld_validate_2;
  for (int k = 0; k < 4; ++k) {
    pages[0][5 + 3 * k] = fld_validate_3_a;
    pages[0][6 + 3 * k] = fld_validate_3_b;
    pages[0][7 + 3 * k] = fld_validate_3_c;
  }
  pages[0][18] = fld_validate_88;
  pages[0][19] = fld_validate_99;
  pages[0][21] = fld_validate_89;
  pages[0][22] = fld_validate_100;
  pages[0][24] = fld_validate_105;
  pages[0][26] = fld_validate_20;
  for (int n = 0; n < 10; ++n)
    for (rule_fn fn : {fld_validate_10, fld_validate_10_a, fld_validate_10_b, fld_validate_10_c,
                       fld_validate_10_d, fld_validate_10_e})
      pages[1].push_back(fn);
  for (int k = 0; k < 8; ++k) {
    pages[2].push_back(fld_validate_16_a);
    pages[2].push_back(fld_validate_16_b);
  }
  pages[2].push_back(fld_validate_64);

  for (int p = 0; p < 3; ++p) {
    const field_spec* fields = form_specs[p].fields;
    std::size_t n = 0;
    for (; fields[n].place; ++n) {
      ASSERT_LT(n, pages[p].size()) << "page " << p + 1;
      EXPECT_EQ(fields[n].rule, pages[p][n]) << "page " << p + 1 << " field " << n;
    }
    EXPECT_EQ(n, pages[p].size()) << "page " << p + 1;
  }
}

}  // namespace unit_rules_tests
