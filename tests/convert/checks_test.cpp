// Pre-programming checks on the screen copy, and how the programming run counts a
// failing check.
#include "convert/checks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "convert/transmit.h"
#include "data/records.h"
#include "pages/catalogue.h"
#include "radio/items.h"
#include "tests/convert/data_set.h"
#include "tests/support/catalogue_items.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace checks_tests {

using namespace test::screen_copy;

using test::set, test::set_text;

constexpr int keep = INT_MIN;  // leave the field's value as the data set has it

struct check_case {
  check_fn fn;
  const char* item;
  int value;  // stored into the item's own field unless keep
  bool passes;
  void (*setup)() = nullptr;
  const char* text = nullptr;  // stored into the item's own (text) field instead
};

// The screen copy holds the default set with the known fleet (data_set.h) and
// radio type 13 (12.5 kHz steps, 174 to 225 MHz). The network is national with
// zone length 3, area length 7, channels 1 to 503.
void reset_screen_data() {
  test::load_default_set();
  test::set_known_fleet(0);
  set(&u[unit_field::radio_type], 13);
}

void three_digit_indiv() {
  set(&fl[fleet_field::lowest_indiv], 200);
  set(&fl[fleet_field::highest_indiv], 250);
}
void no_group_fleet() { set(&fl[fleet_field::group_number], 0); }
void regional() {
  set_text(&n[netwk_field::network_type], "R");
  set(&n[netwk_field::area_length], 4);
}
void unknown_network() { set_text(&n[netwk_field::network_type], "X"); }
void no_model() { set(&u[unit_field::radio_type], 0); }

void run(const std::vector<check_case>& cases) {
  for (const check_case& c : cases) {
    SCOPED_TRACE(std::string("item ") + c.item + " value " +
                 (c.text ? std::string("\"") + c.text + '"' : std::to_string(c.value)));
    reset_screen_data();
    if (c.setup) c.setup();
    const item_ref f = test::item_field(test::tested_set, c.item);
    uint8_t* first = value_address(*f.set, f.row->values.front(), f.entry, copy::screen);
    if (c.value != keep) set(first, c.value);
    if (c.text != nullptr) set_text(first, c.text);
    if (f.row->check != nullptr) {
      EXPECT_EQ(f.row->check, c.fn) << "the item table names another check";
    }
    const test::copy_image radio(1);
    EXPECT_EQ(c.fn(f) != 0, c.passes);
    EXPECT_TRUE(radio.unchanged()) << "a check wrote into the radio copy";
  }
}

TEST(Checks, FleetNumbers) {
  run({
      {pre_tx_check_1, "1", 199, false},
      {pre_tx_check_1, "1", 200, true},
      {pre_tx_check_1, "1", 327, true},
      {pre_tx_check_1, "1", 328, false},
      {pre_tx_check_4, "4", 2000, false},
      {pre_tx_check_4, "4", 2001, true},
      {pre_tx_check_4, "4", 6050, true},
      {pre_tx_check_4, "4", 6051, false},
      // the group idents may not start among the individual idents 2 to 71
      {pre_tx_check_5, "5", 0, true},
      {pre_tx_check_5, "5", 2001, false},
      {pre_tx_check_5, "5", 2035, false},  // base ident 70
      {pre_tx_check_5, "5", 2036, true},   // base ident 72
      {pre_tx_check_5, "5", 6050, true},
      {pre_tx_check_5, "5", 6051, false},
      {pre_tx_check_5, "5", 6050, false, [] { set(&fl[fleet_field::highest_indiv], 150); }},
      // the highest numbers in the width they set themselves
      {pre_tx_check_8, "8", 89, true},
      {pre_tx_check_8, "8", 90, false},
      {pre_tx_check_8, "8", 150, false},
      {pre_tx_check_8, "8", 899, true, three_digit_indiv},
      {pre_tx_check_8, "8", 25, false, [] { set(&fl[fleet_field::lowest_indiv], 30); }},
      {pre_tx_check_9, "9", 99, true},
      {pre_tx_check_9, "9", 89, false},
      {pre_tx_check_9, "9", 100, false},
      {pre_tx_check_9, "9", 998, true},
      {pre_tx_check_9, "9", 999, false},
      {pre_tx_check_9, "9", 95, false, [] { set(&fl[fleet_field::lowest_group], 96); }},
      {pre_tx_check_9, "9", 0, true, no_group_fleet},
      {pre_tx_check_9, "9", 99, false, no_group_fleet},
      {pre_tx_check_13, "13", 0, true},
      {pre_tx_check_13, "13", 25, true},
      {pre_tx_check_13, "13", 250, false},
      {pre_tx_check_13, "13", 250, true, three_digit_indiv},
      {pre_tx_check_13, "13", 95, false},
  });
}

TEST(Checks, Flags) {
  run({
      {pre_tx_check_flag, "6", 0, true},
      {pre_tx_check_flag, "7", 1, true},
      {pre_tx_check_flag, "31", 2, false},
      {pre_tx_check_flag, "72", -1, false},
      {pre_tx_check_flag, "103", 1, true},
  });
}

TEST(Checks, UnitNumbersAndGroupAddresses) {
  run({
      {pre_tx_check_2, "2", 25, true},
      {pre_tx_check_2, "2", 0, false},
      {pre_tx_check_2, "2", 250, false},
      {pre_tx_check_2, "2", 25, false, three_digit_indiv},
      {pre_tx_check_2, "2", 250, true, three_digit_indiv},
      {pre_tx_check_3, "3.01", 95, true},
      {pre_tx_check_3, "3.04", 100, false},
      {pre_tx_check_3, "3.01", 95, false, no_group_fleet},
      {pre_tx_check_3, "3.01", 0, true},  // prefix and ident 0
      {pre_tx_check_3, "3.01", 0, true, [] { set(&u[20], 5), set(&u[22], 8100); }},
      {pre_tx_check_3, "3.01", 0, false, [] { set(&u[20], 128), set(&u[22], 300); }},
      {pre_tx_check_3, "3.01", 0, false, [] { set(&u[20], 5), set(&u[22], 1); }},
      {pre_tx_check_3, "3.01", 0, false, [] { set(&u[20], 5); }},
      {pre_tx_check_20, "20", keep, true, nullptr, "A"},
      {pre_tx_check_20, "20", keep, true, nullptr, "D"},
      {pre_tx_check_20, "20", keep, false, nullptr, "E"},
      {pre_tx_check_20, "20", keep, false, nullptr, ""},
      {pre_tx_check_105, "105", 1, true},
      {pre_tx_check_105, "105", 19, true},
      {pre_tx_check_105, "105", 0, false},
      {pre_tx_check_105, "105", 20, false},
  });
}

TEST(Checks, RestrictedCallRanges) {
  struct row {
    const char* item;
    int lo, hi;
    bool passes;
  };
  const row rows[] = {
      {"88", 0, 0, true},   {"88", 30, 25, false}, {"88", 25, 30, true},   {"88", 20, 89, true},
      {"88", 0, 30, false}, {"88", 25, 95, false}, {"88", 19, 30, false},  {"89", 90, 99, true},
      {"89", 0, 0, true},   {"89", 89, 99, false}, {"89", 95, 100, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.item) + " " + std::to_string(r.lo) + " to " + std::to_string(r.hi));
    reset_screen_data();
    const item_ref f = test::item_field(test::tested_set, r.item);
    const item_ref highest = test::item_field(test::tested_set, r.item[1] == '8' ? "99" : "100");
    set(f.screen("value"), r.lo);
    set(highest.screen("value"), r.hi);
    const check_fn fn = r.item[1] == '8' ? pre_tx_check_88_99 : pre_tx_check_89_100;
    EXPECT_EQ(f.row->check, fn);
    EXPECT_EQ(fn(f) != 0, r.passes);
  }
}

TEST(Checks, Presets) {
  // Preset 0: call type at unit2 + 0; alternative prefix and fleet, number, MPT 1327
  // prefix and ident at unit + 90 to 98.
  run({
      // the call type, for an empty preset too
      {pre_tx_check_10, "10.01", keep, true, nullptr, "SC"},
      {pre_tx_check_10, "10.01", keep, true, nullptr, "LD"},
      {pre_tx_check_10, "10.01", keep, false, nullptr, ""},
      {pre_tx_check_10, "10.01", keep, false, nullptr, "XX"},
      // MPT 1327 form: the idents a radio can call
      {pre_tx_check_10, "10.01", keep, true, [] { set(&u[96], 5), set(&u[98], 8121); }},
      {pre_tx_check_10, "10.01", keep, true, [] { set(&u[96], 127), set(&u[98], 8180); }},
      {pre_tx_check_10, "10.01", keep, false, [] { set(&u[96], 5), set(&u[98], 8101); }},
      {pre_tx_check_10, "10.01", keep, false, [] { set(&u[96], 5), set(&u[98], 8181); }},
      {pre_tx_check_10, "10.01", keep, false, [] { set(&u[96], 128), set(&u[98], 5); }},
      {pre_tx_check_10, "10.01", keep, false, [] { set(&u[96], 5), set(&u[98], 1); }},
      // fleet form
      {pre_tx_check_10, "10.01", keep, true, [] { set(&u[94], 25); }},
      {pre_tx_check_10, "10.10", keep, true, [] { set(&u[184], 95); }},
      {pre_tx_check_10, "10.01", keep, false, [] { set(&u[94], 100); }},
      {pre_tx_check_10, "10.01", keep, false, [] { set(&u[92], 2001); }},  // number 0
      {pre_tx_check_10, "10.01", keep, true,
       [] { set(&u[90], 250), set(&u[92], 2001), set(&u[94], 210); }},
      {pre_tx_check_10, "10.01", keep, true, [] { set(&u[92], 6050), set(&u[94], 200); }},
      // an ident beyond the mobile idents, which the transmit conversion refuses
      {pre_tx_check_10, "10.01", keep, false, [] { set(&u[92], 6050), set(&u[94], 201); }},
      {pre_tx_check_10, "10.01", keep, false, [] { set(&u[92], 2000), set(&u[94], 25); }},
      {pre_tx_check_10, "10.01", keep, false, [] { set(&u[90], 199), set(&u[94], 25); }},
  });
}

TEST(Checks, AuthorisationsAndHomeZone) {
  // Authorisation 1: cover at unit + 282, id at unit + 287.
  run({
      {pre_tx_check_16, "16.01", keep, true, [] { set_text(&u[282], "ZONE"), set(&u[287], 7); }},
      {pre_tx_check_16, "16.01", keep, false, [] { set_text(&u[282], "ZONE"), set(&u[287], 8); }},
      {pre_tx_check_16, "16.01", keep, true, [] { set_text(&u[282], "AREA"), set(&u[287], 127); }},
      {pre_tx_check_16, "16.01", keep, false, [] { set_text(&u[282], "AREA"), set(&u[287], 128); }},
      {pre_tx_check_16, "16.01", keep, true, [] { set_text(&u[282], "FULL"), set(&u[287], 511); }},
      {pre_tx_check_16, "16.01", keep, false, [] { set_text(&u[282], "FULL"), set(&u[287], 512); }},
      {pre_tx_check_16, "16.01", keep, true},  // "NONE" with id 0
      {pre_tx_check_16, "16.01", keep, false, [] { set(&u[287], 1); }},
      {pre_tx_check_16, "16.08", keep, true, [] { set_text(&u[331], ""); }},
      {pre_tx_check_16, "16.01", keep, false, [] { set_text(&u[282], "ZON"); }},
      {pre_tx_check_16, "16.01", keep, true,
       [] { regional(), set_text(&u[282], "FULL"), set(&u[287], 15); }},
      {pre_tx_check_16, "16.01", keep, false,
       [] { regional(), set_text(&u[282], "FULL"), set(&u[287], 16); }},
      {pre_tx_check_16, "16.01", keep, false,
       [] { regional(), set(&n[netwk_field::area_length], 5), set_text(&u[282], "AREA"); }},
      {pre_tx_check_16, "16.01", keep, false,
       [] { set(&n[netwk_field::zone_length], 0), set_text(&u[282], "ZONE"); }},
      {pre_tx_check_16, "16.01", keep, false, unknown_network},
      {pre_tx_check_64, "64", 7, true},
      {pre_tx_check_64, "64", 8, false},
      {pre_tx_check_64, "64", -1, false},
      {pre_tx_check_64, "64", 0, true, [] { set(&n[netwk_field::zone_length], 0); }},
      {pre_tx_check_64, "64", 1, false, [] { set(&n[netwk_field::zone_length], 0); }},
      {pre_tx_check_64, "64", 0, false, [] { set(&n[netwk_field::zone_length], 10); }},
      {pre_tx_check_64, "64", 0, false, unknown_network},
  });
}

TEST(Checks, NetworkIdentityAndHunt) {
  run({
      {pre_tx_check_19, "19", keep, true, [] { set(&n[2], 3); }},
      {pre_tx_check_19, "19", keep, false, [] { set(&n[2], 4); }},
      {pre_tx_check_19, "19", keep, true, [] { regional(), set(&n[2], 127); }},
      {pre_tx_check_19, "19", keep, false, [] { regional(), set(&n[2], 128); }},
      {pre_tx_check_19, "19", keep, false, unknown_network},
      {pre_tx_check_17_18, "17", 9, true},
      {pre_tx_check_17_18, "18", 10, false},
      {pre_tx_check_17_18, "17", 4, true, regional},
      {pre_tx_check_17_18, "18", 5, false, regional},
      {pre_tx_check_17_18, "17", 0, false, unknown_network},
      {pre_tx_check_40, "40", 32767, true},
      {pre_tx_check_40, "40", -1, false},
      {pre_tx_check_96, "96", 1, true},
      {pre_tx_check_96, "98", 3, true},
      {pre_tx_check_96, "97", 0, false},
      {pre_tx_check_96, "97", 4, false},
      {pre_tx_check_101, "101", 60, true},  // although the receive conversion refuses 60
      {pre_tx_check_101, "101", 61, false},
      {pre_tx_check_23_24, "23", 1, true},
      {pre_tx_check_23_24, "24", 1023, true},
      {pre_tx_check_23_24, "23", 0, false},
      {pre_tx_check_23_24, "24", 1024, false},
      {pre_tx_check_107, "107", 510, true},
      {pre_tx_check_107, "107", 0, true},
      {pre_tx_check_107, "107", 3, false},
      {pre_tx_check_107, "107", 512, false},
      // normal hunt channel 1: type at netwk + 38, channel at + 40
      {pre_tx_check_21, "21.01", keep, true, [] { set(&n[40], 1); }, "C"},
      {pre_tx_check_21, "21.32", keep, true, [] { set(&n[164], 503); }, "T"},
      {pre_tx_check_21, "21.01", keep, false, [] { set(&n[40], 504); }, "T"},
      {pre_tx_check_21, "21.01", keep, false, nullptr, "C"},  // on channel 0
      {pre_tx_check_21, "21.01", keep, true, [] { set(&n[40], 999); }, ""},
      {pre_tx_check_21, "21.01", keep, false, [] { set(&n[40], 5); }, "X"},
  });
}

TEST(Checks, Timers) {
  run({
      {pre_tx_check_53, "53", 115, false},   {pre_tx_check_53, "53", 125, false},
      {pre_tx_check_53, "53", 120, true},    {pre_tx_check_53, "53", 0, true},
      {pre_tx_check_54, "54", 70, true},     {pre_tx_check_54, "54", 3, false},
      {pre_tx_check_54, "54", 75, false},    {pre_tx_check_55_58, "55", 60, true},
      {pre_tx_check_55_58, "58", 65, false}, {pre_tx_check_56_57, "56", 10, true},
      {pre_tx_check_56_57, "57", 11, false}, {pre_tx_check_t, "81", 1, true},
      {pre_tx_check_t, "85", 255, true},     {pre_tx_check_t, "82", 0, false},
      {pre_tx_check_t, "83", 256, false},    {pre_tx_check_47, "47", 206, true},
      {pre_tx_check_47, "47", 207, false},   {pre_tx_check_47, "47", 1236, true},
      {pre_tx_check_47, "47", 1339, false},  {pre_tx_check_71, "71", 0, true},
      {pre_tx_check_71, "71", 30, true},     {pre_tx_check_71, "71", 29, false},
      {pre_tx_check_71, "71", 256, false},   {pre_tx_check_n, "45.02", 255, true},
      {pre_tx_check_n, "80", 256, false},    {pre_tx_check_n, "51", -1, false},
      {pre_tx_check_48, "48.01", 16, true},  {pre_tx_check_48, "48.02", 0, false},
  });
}

TEST(Checks, ChannelSpacingAndBlocks) {
  // Block 1: start at netwk + 298, end + 300, Rx MHz + 302, Tx MHz + 310; the default
  // set has 1 to 503 at 201.2125 and 193.2125 MHz.
  const auto spacing = [](double khz) { put_f64(&n[netwk_field::channel_spacing], khz); };
  for (const auto& [khz, passes] : {std::pair{25.0, true},
                                    {12.5, true},
                                    {3187.5, true},
                                    {20.0, false},
                                    {3200.0, false},
                                    {0.0, false}}) {
    reset_screen_data();
    spacing(khz);
    EXPECT_EQ(pre_tx_check_87(test::item_field(test::tested_set, "87")) != 0, passes) << khz;
  }
  reset_screen_data();
  no_model();
  EXPECT_FALSE(pre_tx_check_87(test::item_field(test::tested_set, "87")));

  run({
      {pre_tx_check_86, "86.01", keep, true},
      {pre_tx_check_86, "86.02", keep, true},  // empty
      {pre_tx_check_86, "86.02", 0, true, [] { set(&n[320], 9999), put_f64(&n[322], 1.0); }},
      {pre_tx_check_86, "86.01", keep, false, no_model},
      {pre_tx_check_86, "86.02", 0, true, no_model},
      {pre_tx_check_86, "86.01", keep, true,
       [] { put_f64(&n[302], 174.0), put_f64(&n[310], 225.0); }},
      {pre_tx_check_86, "86.01", keep, false, [] { put_f64(&n[302], 173.999); }},
      {pre_tx_check_86, "86.01", keep, false, [] { put_f64(&n[310], 225.0125); }},
      {pre_tx_check_86, "86.01", keep, false, [] { put_f64(&n[302], 201.21); }},  // off the raster
      {pre_tx_check_86, "86.01", keep, false, [] { set(&n[300], 504); }},
      {pre_tx_check_86, "86.01", 10, false, [] { set(&n[300], 9); }},
      {pre_tx_check_86, "86.01", 504, false, [] { set(&n[300], 504); }},
  });
}

TEST(Checks, HuntChannelCountStopsAtTheFirstEmptyChannel) {
  reset_screen_data();
  // Channels 1 and 2 programmed, 3 empty, 4 programmed.
  for (int k : {0, 1, 3}) {
    set_text(&n[38 + 4 * k], "C");
    set(&n[40 + 4 * k], 10 + k);
  }
  set_text(&n[38 + 4 * 2], "");
  const item_ref count = test::item_field(test::tested_set, "22");
  EXPECT_TRUE(pre_tx_check_22(count));
  EXPECT_EQ(get_i16(&n[netwk_field::hunt_channel_count]), 2);
  char text[32];
  ASSERT_EQ(tx_db_item_21(text, test::item_field(test::tested_set, "21.04"), {}),
            transmit_result::made);
  EXPECT_STREQ(text, "0 0");  // sent as empty

  for (int k = 0; k < 32; ++k) {
    set_text(&n[38 + 4 * k], "T");
    set(&n[40 + 4 * k], 1 + k);
  }
  EXPECT_TRUE(pre_tx_check_22(count));
  EXPECT_EQ(get_i16(&n[netwk_field::hunt_channel_count]), 32);
}

TEST(Checks, NoHuntChannelProgrammedFailsAndStoresNothing) {
  reset_screen_data();  // every channel type C on channel 0
  EXPECT_FALSE(pre_tx_check_22(test::item_field(test::tested_set, "22")));
  EXPECT_EQ(get_i16(&n[netwk_field::hunt_channel_count]), 32);  // not stored
}

TEST(Checks, NonApplicableBlockListIsEndedAndOrdered) {
  struct row {
    std::vector<int> blocks;  // lowest, highest, ... from block 1
    bool passes;
    std::vector<int> after;  // the ten blocks afterwards
  };
  const std::vector<int> none(20, 0);
  auto padded = [](std::vector<int> v) {
    v.resize(20, 0);
    return v;
  };
  const row rows[] = {
      {{}, true, none},
      {{5, 9, 20, 30}, true, padded({5, 9, 20, 30})},
      {{5, 9, 0, 7, 40, 50}, true, padded({5, 9})},                // the list ends at a 0
      {{5, 9, 10, 503, 600, 700}, true, padded({5, 9, 10, 503})},  // and at the last channel
      {{5, 503, 600, 700}, true, padded({5, 503, 600, 700})},      // not at the first block
      {{9, 5}, false, padded({9, 5})},
      {{5, 9, 9, 12}, false, padded({5, 9, 9, 12})},
  };
  for (const row& r : rows) {
    reset_screen_data();
    for (std::size_t k = 0; k < r.blocks.size(); ++k) set(&n2[8 + 2 * k], r.blocks[k]);
    EXPECT_EQ(pre_tx_check_25(test::item_field(test::tested_set, "25.01")) != 0, r.passes)
        << r.blocks.size();
    std::vector<int> after(20);  // whatever lies after the list is cleared
    for (std::size_t k = 0; k < 20; ++k) after[k] = get_i16(&n2[8 + 2 * k]);
    EXPECT_EQ(after, r.after);
  }
}

// The names a programming run's checks give, in its order: network pages first,
// the last page first, then the fleet and the unit pages; fields in page order.
std::vector<std::string> failing_names() {
  std::vector<std::string> names;
  for (int p = page_count - 1; p >= 0; --p) {
    const field_spec* fields = form_specs[p].fields;
    for (int i = 0; fields[i].place; ++i)
      if (const item_ref item = item_of(fields[i]).in(test::tested_set); item && check_fails(item))
        names.emplace_back(logged_name(fields, i));
  }
  return names;
}

// The default set's 32 normal hunt channels are type C on channel 0: every one of
// them fails, and so does the count of programmed channels, which then has a name.
TEST(Checks, TheDefaultDataSetIsRefusedByItsOwnChecks) {
  test::load_default_set();
  set(&u[unit_field::radio_type], 13);  // the connected radio's type
  std::vector<std::string> expected;
  for (int k = 1; k <= 32; ++k)
    expected.push_back("Normal Hunt Channel " + std::to_string(k) + (k < 10 ? " :" : ":"));
  expected.emplace_back("Number of Hunt Channels Programmed");
  EXPECT_EQ(failing_names(), expected);

  // With the channels programmed, the set passes.
  for (int k = 0; k < 32; ++k) set(&n[40 + 4 * k], 1 + k);
  EXPECT_EQ(failing_names(), std::vector<std::string>{});
}

// Values without a prompt of their own that the pages hold: a second error value
// and a two-digit flag fail under the field before them.
TEST(Checks, FailingValuesWithoutAPromptAreNamedByTheirPage) {
  test::load_default_set();
  set(&u[unit_field::radio_type], 13);
  for (int k = 0; k < 32; ++k) set(&n[40 + 4 * k], 1 + k);
  set(&n[netwk_field::nv + netwk_field::shared_value], 0);  // NV, shared: 1 to 16
  set(&fl[fleet_field::two_digit_group], 2);                // item 7: 0 or 1
  EXPECT_EQ(failing_names(), (std::vector<std::string>{"NV", "Fleet Group Number"}));
}

// A failing check of a field without a prompt is counted under the nearest field
// before it that has one, so its value does not reach the radio unnamed.
TEST(Checks, AFailureWithoutAPromptIsNamedByTheFieldBefore) {
  // A page of NV fields: named, with an empty prompt, without a prompt, with a log
  // name; the fifth entry ends the table.
  field_spec page[5] = {};
  const field_spec& nv = form_specs[8].fields[4];  // NV, item 48.01
  ASSERT_STREQ(nv.item, "48.01");
  for (int k = 0; k < 4; ++k) page[k] = nv;
  page[1].prompt = "";
  page[2].prompt = nullptr;
  page[3].prompt = "X";
  page[3].log_name = "Named in logs";
  EXPECT_STREQ(logged_name(page, 0), "NV");
  EXPECT_STREQ(logged_name(page, 1), "NV");
  EXPECT_STREQ(logged_name(page, 2), "NV");
  EXPECT_STREQ(logged_name(page, 3), "Named in logs");
  EXPECT_EQ(logged_name(page + 2, 0), nullptr);  // nothing before it has a name
}

}  // namespace checks_tests

// A failing check is told with its condition, so every check the item table names
// has one.
TEST(Checks, EveryCheckOfTheItemTableSaysWhatItPasses) {
  for (const radio_item& row : radio_items())
    if (row.check) {
      EXPECT_FALSE(check_condition(test::tested_set, row.check).empty()) << "item " << row.code;
    }
  EXPECT_EQ(check_condition(test::tested_set, nullptr), "");
}
