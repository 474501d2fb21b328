// Receive conversions: reply values into the radio copy of the records, and never
// into the screen copy.
#include "convert/receive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "convert/radio_software.h"
#include "convert/reply.h"
#include "data/records.h"
#include "tests/convert/data_set.h"
#include "tests/support/catalogue_items.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace receive_tests {

using namespace test::radio_copy;

using test::set;

// What a conversion should have left in the radio copy: a 16-bit word or a text.
struct stored {
  const uint8_t* at;
  int16_t word = 0;
  const char* text = nullptr;
};
stored w(const uint8_t* at, int v) { return {at, static_cast<int16_t>(v)}; }
stored t(const uint8_t* at, const char* text) { return {at, 0, text}; }

struct rx_case {
  receive_fn fn;
  const char* item;
  std::vector<int32_t> reply;  // the values before the end marker
  int16_t result;
  std::vector<stored> expected;
  void (*setup)() = nullptr;  // changes to the common radio data
  int16_t version = 2;
};

// The radio copy holds the default set with the known fleet (data_set.h) as the
// radio fleet. The network is national with zone field length 3, area field
// length 7 and channels 1 to 503; the radio type is 0.
void reset_radio_data() {
  test::load_default_set();
  test::set_known_fleet(1);
}

void three_digit_fleet() {
  set(&fl[fleet_field::lowest_indiv], 200);
  set(&fl[fleet_field::highest_indiv], 899);
  set(&fl[fleet_field::two_digit_indiv], 0);
  set(&fl[fleet_field::group_number], 2400);  // base ident 800, above the idents 2 to 701
  set(&fl[fleet_field::lowest_group], 900);
  set(&fl[fleet_field::highest_group], 998);
  set(&fl[fleet_field::two_digit_group], 0);
}

void no_group_fleet() { set(&fl[fleet_field::group_number], 0); }

void regional_network() {
  set(&n[netwk_field::network_type], 'R');
  set(&n[netwk_field::zone_length], 3);
  set(&n[netwk_field::area_length], 4);
}

reply_values reply(const std::vector<int32_t>& values) {
  reply_values list{};
  std::copy(values.begin(), values.end(), list.begin());
  list[values.size()] = end_marker;
  return list;
}

class Receive : public testing::Test {
 protected:
  void SetUp() override {
    reset_radio_data();
    screen_ = std::make_unique<test::copy_image>(0);
  }
  void TearDown() override {
    EXPECT_TRUE(screen_->unchanged()) << "a receive conversion wrote into the screen copy";
  }

  // The test's read, as a read of the software version 0 starts it.
  read_state read_{};

  // Each row starts from the common radio data.
  static void run(const std::vector<rx_case>& cases) {
    for (const rx_case& c : cases) {
      std::string shown = std::string("item ") + c.item + " reply";
      for (int32_t v : c.reply) shown += " " + std::to_string(v);
      SCOPED_TRACE(shown + ", version " + std::to_string(c.version));
      reset_radio_data();
      if (c.setup) c.setup();
      const item_ref f = test::item_field(test::tested_set, c.item);
      if (f.row->receive != nullptr) {
        EXPECT_EQ(f.row->receive, c.fn) << "the item table names another conversion";
      }
      const reply_values list = reply(c.reply);
      read_state read{radio_software{c.version}};
      EXPECT_EQ(c.fn(list.data(), f, read), c.result);
      for (const stored& s : c.expected) {
        if (s.text != nullptr) {
          EXPECT_STREQ(reinterpret_cast<const char*>(s.at), s.text);
        } else {
          EXPECT_EQ(get_i16(s.at), s.word) << "the word at " << static_cast<const void*>(s.at);
        }
      }
    }
  }

 private:
  std::unique_ptr<test::copy_image> screen_;
};

TEST_F(Receive, UnitIdentityAndRadioType) {
  run({
      // manufacturer, model, serial number high and low half, the further word
      {rx_data_43,
       "43",
       {12, 3, 1, 0, 7},
       1,
       {w(u, 12), w(u + 2, 3), w(u + 4, 0), w(u + 6, 1), w(u + 8, 7)}},
      {rx_data_43, "43", {12, 3, 1, 0}, 0, {}},
      // the radio type lies in the unit record although its field is on a network page
      {rx_data_93, "93", {13}, 1, {w(u + 14, 13)}},
      {rx_data_93, "93", {99}, 0, {w(u + 14, 0)}},
      {rx_data_93, "93", {}, 0, {}},
  });
}

TEST_F(Receive, IndividualAndDespatcherNumbers) {
  run({
      {rx_data_2, "2", {7}, 1, {w(u + 16, 25)}},
      {rx_data_2, "2", {71}, 1, {w(u + 16, 89)}},
      {rx_data_2, "2", {72}, 0, {w(u + 16, 200)}},
      {rx_data_2, "2", {1}, 0, {}},
      {rx_data_2, "2", {2}, 1, {w(u + 16, 200)}, three_digit_fleet},
      {rx_data_13, "13", {0}, 1, {w(fl + 22, 0)}},
      {rx_data_13, "13", {7}, 1, {w(fl + 22, 25)}},
      {rx_data_13, "13", {80}, 0, {}},
  });
}

TEST_F(Receive, OwnGroupAddresses) {
  run({
      {rx_data_3, "3.01", {10, 707}, 1, {w(u + 18, 95), w(u + 20, 0), w(u + 22, 0)}},
      {rx_data_3, "3.04", {10, 711}, 1, {w(u + 36, 99)}},
      {rx_data_3, "3.01", {11, 707}, 1, {w(u + 18, 0), w(u + 20, 11), w(u + 22, 707)}},
      {rx_data_3, "3.01", {10, 720}, 1, {w(u + 18, 0), w(u + 20, 10), w(u + 22, 720)}},
      {rx_data_3,
       "3.01",
       {10, 702},
       1,
       {w(u + 18, 0), w(u + 20, 10), w(u + 22, 702)},
       no_group_fleet},
      {rx_data_3, "3.01", {10, 898}, 1, {w(u + 18, 998)}, three_digit_fleet},
      {rx_data_3, "3.01", {0, 0}, 1, {w(u + 18, 0), w(u + 20, 0), w(u + 22, 0)}},
      {rx_data_3, "3.01", {128, 5}, 0, {}},
      {rx_data_3, "3.01", {5, 8101}, 0, {}},
      {rx_data_3, "3.01", {5, 1}, 0, {}},
      {rx_data_3, "3.01", {5}, 0, {}},
  });
}

TEST_F(Receive, ControlCategoryQueueAndDespatcher) {
  run({
      {rx_data_20, "20", {1}, 1, {t(u + 78, "A")}},
      {rx_data_20, "20", {2}, 1, {t(u + 78, "B")}},
      {rx_data_20, "20", {4}, 1, {t(u + 78, "C")}},
      {rx_data_20, "20", {8}, 1, {t(u + 78, "D")}},
      {rx_data_20, "20", {3}, 0, {t(u + 78, "A")}},
      {rx_data_20, "20", {0}, 0, {}},
      {rx_data_105, "105", {25}, 1, {w(u + 86, 25)}},  // unchecked
      {rx_data_102, "102", {1, 1}, 1, {w(u2 + 72, 1), w(u2 + 74, 1)}},
      {rx_data_102, "102", {0, 1}, 1, {w(u2 + 72, 1), w(u2 + 74, 0)}},
      {rx_data_102, "102", {1}, 0, {}},
      {rx_data_102, "102", {1, 1}, 1, {w(u2 + 72, 0), w(u2 + 74, 0)}, nullptr, 1},
  });
}

TEST_F(Receive, Presets) {
  // Preset 0: call type at unit2 + 0; alternative prefix and fleet, number, MPT 1327
  // prefix and ident at unit + 90 to 98.
  const auto empty_numbers = [] {
    return std::vector<stored>{w(u + 90, 0), w(u + 92, 0), w(u + 94, 0), w(u + 96, 0),
                               w(u + 98, 0)};
  };
  run({
      // the own fleet, individual and group numbers
      {rx_data_10,
       "10.01",
       {10, 0, 7},
       1,
       {t(u2, "SC"), w(u + 94, 25), w(u + 96, 0), w(u + 98, 0)}},
      {rx_data_10, "10.01", {10, 1, 707}, 1, {t(u2, "ED"), w(u + 94, 95)}},
      {rx_data_10, "10.10", {10, 2, 71}, 1, {t(u2 + 36, "LD"), w(u + 184, 89)}},
      {rx_data_10, "10.01", {10, 0, 898}, 1, {w(u + 94, 998)}, three_digit_fleet},
      // MPT 1327 form: another prefix, an ident outside the fleet, the service idents
      {rx_data_10, "10.01", {11, 0, 7}, 1, {w(u + 94, 0), w(u + 96, 11), w(u + 98, 7)}},
      {rx_data_10, "10.01", {10, 0, 500}, 1, {w(u + 94, 0), w(u + 96, 10), w(u + 98, 500)}},
      {rx_data_10, "10.01", {5, 0, 8121}, 1, {w(u + 96, 5), w(u + 98, 8121)}},
      {rx_data_10, "10.01", {5, 0, 8180}, 1, {w(u + 96, 5), w(u + 98, 8180)}},
      {rx_data_10, "10.01", {5, 2, 8101}, 0, {t(u2, "LD"), w(u + 96, 0), w(u + 98, 0)}},
      {rx_data_10, "10.01", {5, 0, 8120}, 0, {}},
      {rx_data_10, "10.01", {5, 0, 8181}, 0, {}},
      {rx_data_10, "10.01", {5, 0, 1}, 0, {}},
      {rx_data_10, "10.01", {128, 0, 7}, 0, {}},
      // empty presets set only the call type; codes 3 to 5 are no call type
      {rx_data_10, "10.01", {0, 2, 0}, 1, {t(u2, "LD"), empty_numbers()[0]}},
      {rx_data_10, "10.01", {0, 5, 0}, 1, {t(u2, "")}},
      // a call type code outside the table, a short reply
      {rx_data_10, "10.01", {0, 6, 0}, 0, {t(u2, "SC")}},
      {rx_data_10, "10.01", {0, -1, 0}, 0, {t(u2, "SC")}},
      {rx_data_10, "10.01", {10, 0}, 0, {t(u2, "SC"), w(u + 94, 0)}},
      // the own prefix with a fleet definition that gives no highest ident
      {rx_data_10,
       "10.01",
       {10, 0, 7},
       0,
       {w(u + 94, 0)},
       [] { set(&fl[fleet_field::highest_indiv], 150); }},
      // the earlier software: prefix and ident only, always a speech call
      {rx_data_10,
       "10.01",
       {10, 7},
       1,
       {t(u2, "SC"), w(u + 94, 25)},
       [] { set(u2, 'L' | 'D' << 8); },
       1},
      {rx_data_10, "10.01", {11, 7}, 1, {w(u + 96, 11), w(u + 98, 7)}, nullptr, 1},
      {rx_data_10, "10.01", {10}, 0, {}, nullptr, 1},
  });
}

TEST_F(Receive, Authorisations) {
  // Authorisation 1: cover at unit + 282, id at unit + 287.
  run({
      {rx_data_16, "16.01", {2, 5}, 1, {t(u + 282, "ZONE"), w(u + 287, 5)}},
      {rx_data_16, "16.08", {2, 7}, 1, {t(u + 331, "ZONE"), w(u + 336, 7)}},
      {rx_data_16, "16.01", {2, 8}, 0, {t(u + 282, "NONE"), w(u + 287, 0)}},
      {rx_data_16, "16.01", {4, 127}, 1, {t(u + 282, "AREA"), w(u + 287, 127)}},
      {rx_data_16, "16.01", {4, 128}, 0, {}},
      {rx_data_16, "16.01", {1, 511}, 1, {t(u + 282, "FULL"), w(u + 287, 511)}},
      {rx_data_16, "16.01", {1, 512}, 0, {}},
      {rx_data_16, "16.01", {0, 0}, 1, {t(u + 282, "NONE"), w(u + 287, 0)}},
      {rx_data_16, "16.01", {0, 1}, 0, {}},
      {rx_data_16, "16.01", {3, 0}, 0, {}},
      {rx_data_16, "16.01", {2}, 0, {}},
      // a regional network: zone length 3, area length 4, at most 4 bits
      {rx_data_16, "16.01", {2, 7}, 1, {t(u + 282, "ZONE"), w(u + 287, 7)}, regional_network},
      {rx_data_16, "16.01", {2, 8}, 0, {}, regional_network},
      {rx_data_16, "16.01", {1, 15}, 1, {t(u + 282, "FULL")}, regional_network},
      {rx_data_16, "16.01", {1, 16}, 0, {}, regional_network},
      {rx_data_16,
       "16.01",
       {2, 0},
       0,
       {},
       [] {
         regional_network();
         set(&n[netwk_field::zone_length], 0);
       }},
      {rx_data_16,
       "16.01",
       {0, 0},
       0,
       {},
       [] {
         regional_network();
         set(&n[netwk_field::area_length], 7);
       }},
      {rx_data_16, "16.01", {0, 0}, 0, {}, [] { set(&n[netwk_field::network_type], 'X'); }},
  });
}

TEST_F(Receive, HomeZone) {
  run({
      {rx_data_64, "64", {7}, 1, {w(u + 387, 7)}},
      {rx_data_64, "64", {0}, 1, {w(u + 387, 0)}},
      // A zone the network cannot have is not stored, and the item is reported.
      {rx_data_64, "64", {9}, 0, {w(u + 387, 1)}},
      {rx_data_64, "64", {-1}, 0, {w(u + 387, 1)}},
      {rx_data_64, "64", {0}, 1, {w(u + 387, 0)}, [] { set(&n[netwk_field::zone_length], 0); }},
      {rx_data_64, "64", {1}, 0, {w(u + 387, 1)}, [] { set(&n[netwk_field::zone_length], 0); }},
  });
}

TEST_F(Receive, FleetNumbers) {
  run({
      {rx_data_1, "1", {10}, 1, {w(fl + 0, 210)}},
      {rx_data_1, "1", {0}, 1, {w(fl + 0, 200)}},
      {rx_data_1, "1", {127}, 1, {w(fl + 0, 327)}},
      {rx_data_1, "1", {128}, 0, {w(fl + 0, 210)}},
      {rx_data_1, "1", {-1}, 0, {}},
      {rx_data_4, "4", {2}, 1, {w(fl + 2, 2001)}},
      {rx_data_4, "4", {8100}, 1, {w(fl + 2, 6050)}},
      {rx_data_4, "4", {3}, 0, {w(fl + 2, 2001)}},
      {rx_data_4, "4", {0}, 0, {}},
      {rx_data_4, "4", {8102}, 0, {}},
      {rx_data_5, "5", {0}, 1, {w(fl + 10, 0)}},
      {rx_data_5, "5", {702}, 1, {w(fl + 10, 2351)}},
      {rx_data_5, "5", {1}, 0, {w(fl + 10, 2351)}},
      {rx_data_int_fleet, "6", {5}, 1, {w(fl + 8, 1)}},
      {rx_data_int_fleet, "7", {0}, 1, {w(fl + 16, 0)}},
      {rx_data_int_fleet, "72", {1}, 1, {w(fl + 20, 1)}},
  });
}

TEST_F(Receive, HighestNumbersSetTheLowestAndTheCallableRange) {
  const auto empty_range = [] {
    set(&fl[fleet_field::lowest_indiv], 0);
    set(&fl[fleet_field::lowest_group], 0);
  };
  run({
      {rx_data_8, "8", {71}, 1, {w(fl + 6, 89), w(fl + 4, 20), w(u2 + 66, 89)}, empty_range},
      {rx_data_8,
       "8",
       {701},
       1,
       {w(fl + 6, 899), w(fl + 4, 200), w(u2 + 66, 899)},
       three_digit_fleet},
      {rx_data_8, "8", {72}, 0, {w(fl + 6, 89), w(fl + 4, 0)}, empty_range},
      {rx_data_9, "9", {711}, 1, {w(fl + 14, 99), w(fl + 12, 90), w(u2 + 70, 99)}, empty_range},
      {rx_data_9,
       "9",
       {898},
       1,
       {w(fl + 14, 998), w(fl + 12, 900), w(u2 + 70, 998)},
       three_digit_fleet},
      {rx_data_9, "9", {712}, 0, {w(fl + 14, 99)}},
      // without a group fleet every group number is 0, whatever the radio says
      {rx_data_9, "9", {711}, 1, {w(fl + 14, 0), w(fl + 12, 0), w(u2 + 70, 0)}, no_group_fleet},
  });
}

TEST_F(Receive, RestrictedCallRanges) {
  const auto lowest_25 = [] { set(&u2[unit2_field::lowest_indiv], 25); };
  const auto lowest_20 = [] { set(&u2[unit2_field::lowest_indiv], 20); };
  const auto lowest_0 = [] { set(&u2[unit2_field::lowest_indiv], 0); };
  run({
      {rx_data_88, "88", {0}, 1, {w(u2 + 64, 0), w(fl + 4, 20)}},
      {rx_data_88, "88", {7}, 1, {w(u2 + 64, 25), w(fl + 4, 20)}},
      {rx_data_88, "88", {72}, 0, {w(u2 + 64, 200)}},
      {rx_data_89, "89", {707}, 1, {w(u2 + 68, 95), w(fl + 12, 90)}},
      // the earlier software's lowest numbers are the fleet's lowest numbers too
      {rx_data_88, "88", {7}, 1, {w(u2 + 64, 25), w(fl + 4, 25)}, nullptr, 1},
      {rx_data_88, "88", {0}, 1, {w(u2 + 64, 0), w(fl + 4, 20)}, nullptr, 1},
      {rx_data_89, "89", {707}, 1, {w(u2 + 68, 95), w(fl + 12, 95)}, nullptr, 1},
      // the highest numbers and whether calls are restricted
      {rx_data_99, "99", {71}, 1, {w(u2 + 66, 89), w(u2 + 60, 1)}, lowest_25},
      {rx_data_99, "99", {71}, 1, {w(u2 + 66, 89), w(u2 + 60, 0)}, lowest_20},
      {rx_data_99, "99", {50}, 1, {w(u2 + 66, 68), w(u2 + 60, 1)}, lowest_20},
      {rx_data_99, "99", {0}, 1, {w(u2 + 66, 0), w(u2 + 60, 1)}, lowest_0},
      {rx_data_99, "99", {72}, 0, {w(u2 + 66, 899), w(u2 + 60, 0)}, lowest_20},
      {rx_data_100,
       "100",
       {711},
       1,
       {w(u2 + 70, 99), w(u2 + 62, 0)},
       [] { set(&u2[unit2_field::lowest_group], 90); }},
      {rx_data_100,
       "100",
       {710},
       1,
       {w(u2 + 70, 98), w(u2 + 62, 1)},
       [] { set(&u2[unit2_field::lowest_group], 90); }},
      // the earlier software has no highest numbers to call of its own
      {rx_data_99, "99", {50}, 1, {w(u2 + 66, 899), w(u2 + 60, 0)}, nullptr, 1},
      {rx_data_100, "100", {710}, 1, {w(u2 + 70, 998), w(u2 + 62, 0)}, nullptr, 1},
  });
}

TEST_F(Receive, NetworkIdentity) {
  run({
      {rx_data_19, "19", {1, 3}, 1, {t(n, "N"), w(n + 2, 3)}},
      {rx_data_19, "19", {0, 127}, 1, {t(n, "R"), w(n + 2, 127)}},
      {rx_data_19, "19", {1, 4}, 0, {t(n, "N"), w(n + 2, 1)}},
      {rx_data_19, "19", {0, 128}, 0, {t(n, "R"), w(n + 2, 1)}},  // the type stays stored
      {rx_data_19, "19", {2, 0}, 0, {t(n, "N")}},
      {rx_data_19, "19", {1}, 0, {}},
      {rx_data_17_18, "17", {9}, 1, {w(n + 4, 9)}},
      {rx_data_17_18, "18", {10}, 0, {w(n + 6, 7)}},
      {rx_data_17_18, "17", {4}, 1, {w(n + 4, 4)}, regional_network},
      {rx_data_17_18, "17", {5}, 0, {w(n + 4, 3)}, regional_network},
      {rx_data_17_18, "17", {1}, 0, {}, [] { set(&n[netwk_field::network_type], 0); }},
      {rx_data_96_97_98, "96", {3}, 1, {w(n2 + 0, 3)}},
      {rx_data_96_97_98, "98", {0}, 0, {w(n2 + 4, 1)}},
      {rx_data_96_97_98, "97", {4}, 0, {w(n2 + 2, 1)}},
      {rx_data_96_97_98, "97", {9}, 1, {w(n2 + 2, 1)}, nullptr, 1},
      {rx_data_101, "101", {59}, 1, {w(n2 + 6, 59)}},
      {rx_data_101, "101", {60}, 0, {w(n2 + 6, 1)}},  // although the check accepts 60
      {rx_data_101, "101", {70}, 1, {w(n2 + 6, 1)}, nullptr, 1},
      {rx_data_103, "103", {0, 0}, 1, {w(n + 10, 1), w(u + 84, 1)}},
      {rx_data_103, "103", {1, 1}, 1, {w(n + 10, 0), w(u + 84, 0)}},
      {rx_data_103, "103", {0}, 0, {}},
  });
}

TEST_F(Receive, ChannelRangeHuntAndTimers) {
  run({
      {rx_data_23_24, "23", {1}, 1, {w(n + 20, 1)}},
      {rx_data_23_24, "24", {1023}, 1, {w(n + 22, 1023)}},
      {rx_data_23_24, "23", {0}, 0, {w(n + 20, 1)}},
      {rx_data_23_24, "24", {1024}, 0, {w(n + 22, 503)}},
      {rx_data_107, "107", {19}, 1, {w(n + 28, 2)}},
      {rx_data_107, "107", {10}, 1, {w(n + 28, 1)}},
      {rx_data_107, "107", {20000}, 1, {w(n + 28, -1344)}},  // doubled in 16 bits
      // normal hunt channel 1: type at netwk + 38, channel at + 40
      {rx_data_21, "21.01", {1, 150}, 1, {t(n + 38, "T"), w(n + 40, 150)}},
      {rx_data_21, "21.32", {0, 503}, 1, {t(n + 162, "C"), w(n + 164, 503)}},
      {rx_data_21, "21.01", {0, 0}, 1, {t(n + 38, ""), w(n + 40, 0)}},
      {rx_data_21, "21.01", {1, 504}, 0, {t(n + 38, "T"), w(n + 40, 0)}},
      {rx_data_21, "21.01", {2, 5}, 0, {t(n + 38, "C")}},
      {rx_data_21, "21.01", {1}, 0, {}},
      // one value per field, unchecked; further values go to the fields that follow
      {rx_data_int_netwk, "53", {60}, 1, {w(n + 208, 60)}},
      // a value beyond the item's is ignored, never stored into the neighbour
      {rx_data_int_netwk, "53", {70, 15}, 1, {w(n + 208, 70), w(n + 210, 60)}},
      {rx_data_int_netwk, "31", {5}, 1, {w(n + 24, 1)}},
      {rx_data_int_netwk, "45.02", {65535}, 1, {w(n + 246, -1)}},
      {rx_data_int_netwk, "40", {5, 2}, 1, {w(n + 8, 5), w(n2 + 0, 1)}},
      {rx_data_int_netwk, "80", {4, 9}, 1, {w(n + 278, 4)}},
      {rx_data_int_netwk, "80", {}, 0, {}},
  });
}

TEST_F(Receive, ChannelSpacing) {
  const auto model_13 = [] { set(&u[unit_field::radio_type], 13); };  // 12.5 kHz step
  for (const auto& [steps, result, khz] :
       {std::tuple{2, 1, 25.0}, {255, 1, 3187.5}, {256, 0, 12.5}, {0, 0, 12.5}}) {
    reset_radio_data();
    model_13();
    const reply_values list = reply({steps});
    EXPECT_EQ(rx_data_87(list.data(), test::item_field(test::tested_set, "87"), read_), result)
        << steps;
    EXPECT_EQ(get_f64(&n[netwk_field::channel_spacing]), khz) << steps;
  }
  reset_radio_data();  // radio type 0: no model
  EXPECT_EQ(rx_data_87(reply({2}).data(), test::item_field(test::tested_set, "87"), read_), 0);
}

struct block_state {
  int16_t start, end;
  double rx, tx;
};

block_state radio_block(int b) {
  const uint8_t* p = &n[netwk_field::channel_blocks.entry(b)];
  return {get_i16(p), get_i16(p + 2), get_f64(p + 4), get_f64(p + 12)};
}

TEST_F(Receive, ChannelBlocksEndWhereTheNextBegins) {
  set(&u[unit_field::radio_type], 13);  // 12.5 kHz step from 174 MHz
  set(&n[netwk_field::highest_channel], 100);
  const std::vector<int32_t> blocks[] = {{1, 1, 3}, {40, 5, 7}, {65535, 0, 0}, {65535, 9, 9}};
  for (int b = 0; b < 4; ++b) {
    const std::string code = "86.0" + std::to_string(b + 1);
    EXPECT_EQ(rx_data_86(reply(blocks[b]).data(), test::item_field(test::tested_set, code), read_),
              1)
        << code;
  }
  const block_state first = radio_block(0), second = radio_block(1), third = radio_block(2);
  EXPECT_EQ(first.start, 1);
  EXPECT_EQ(first.end, 39);
  EXPECT_EQ(first.rx, 174.0);  // reference 1 is the lower band edge
  EXPECT_DOUBLE_EQ(first.tx, 174.025);
  EXPECT_EQ(second.start, 40);
  EXPECT_EQ(second.end, 100);
  EXPECT_DOUBLE_EQ(second.rx, 174.05);
  EXPECT_EQ(third.start, 0);
  EXPECT_EQ(radio_block(3).start, 0);
}

TEST_F(Receive, ChannelBlockEdges) {
  struct row {
    const char* item;
    std::vector<int32_t> reply;
    int16_t result;
    int16_t first_end;  // block 1's end afterwards
    void (*setup)();
  };
  const auto channels_5_to_100 = [] {
    set(&n[netwk_field::lowest_channel], 5);
    set(&n[netwk_field::highest_channel], 100);
  };
  const row rows[] = {
      // a first block has no block before it to cut back
      {"86.01", {5, 1, 1}, 1, 100, channels_5_to_100},
      {"86.01", {4, 1, 1}, 0, 503, channels_5_to_100},
      {"86.01", {101, 1, 1}, 0, 503, channels_5_to_100},
      {"86.02", {60, 1, 1}, 1, 59, channels_5_to_100},
      {"86.02", {1, 1, 1}, 1, 503, nullptr},      // a start of 1 cuts nothing back
      {"86.02", {65535, 1, 1}, 1, 503, nullptr},  // an empty block after block 1
      {"86.02", {-1, 1, 1}, 1, 503, nullptr},     // the low 16 bits are 65535
      {"86.01", {1, 1}, 0, 503, nullptr},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.item + (" start " + std::to_string(r.reply[0])));
    reset_radio_data();
    set(&u[unit_field::radio_type], 13);
    if (r.setup) r.setup();
    EXPECT_EQ(rx_data_86(reply(r.reply).data(), test::item_field(test::tested_set, r.item), read_),
              r.result);
    EXPECT_EQ(radio_block(0).end, r.first_end);
  }
  reset_radio_data();  // radio type 0: no model
  EXPECT_EQ(rx_data_86(reply({1, 1, 1}).data(), test::item_field(test::tested_set, "86.01"), read_),
            0);
}

TEST_F(Receive, NonApplicableBlocksEndAtTheFirstEndPair) {
  struct row {
    std::vector<int32_t> reply;
    int16_t result, low, high;
  };
  // Once a block came back as 65535 65535, every later block is stored as 0 0.
  const row rows[] = {
      {{5, 9}, 1, 5, 9}, {{65535, 65535}, 1, 0, 0}, {{20, 30}, 1, 0, 0}, {{1024, 1024}, 1, 0, 0}};
  for (std::size_t b = 0; b < std::size(rows); ++b) {
    const item_ref f = test::item_field(test::tested_set, "25.0" + std::to_string(b + 1));
    EXPECT_EQ(rx_data_25(reply(rows[b].reply).data(), f, read_), rows[b].result) << b;
    EXPECT_EQ(get_i16(&n2[8 + 4 * b]), rows[b].low) << b;
    EXPECT_EQ(get_i16(&n2[10 + 4 * b]), rows[b].high) << b;
  }
  EXPECT_TRUE(read_.end_of_blocks_found);
}

TEST_F(Receive, NonApplicableBlockEdges) {
  run({
      {rx_data_25, "25.01", {0, 1023}, 1, {w(n2 + 8, 0), w(n2 + 10, 1023)}},
      {rx_data_25, "25.01", {9, 5}, 0, {w(n2 + 8, 0)}},
      {rx_data_25, "25.01", {1024, 1024}, 0, {}},
      {rx_data_25, "25.01", {-1, -1}, 0, {}},  // the 32-bit 65535 only ends the list
      {rx_data_25, "25.01", {65535, 9}, 0, {}},
      {rx_data_25, "25.01", {5}, 0, {}},
      {rx_data_25, "25.01", {5, 9}, 1, {w(n2 + 8, 0), w(n2 + 10, 0)}, nullptr, 1},
  });
}

}  // namespace receive_tests
