// Transmit conversions: screen data into value text, with neither copy of the
// records changed.
#include "convert/transmit.h"

#include <gtest/gtest.h>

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
namespace transmit_tests {

using namespace test::screen_copy;

using test::set, test::set_text;

struct tx_case {
  transmit_fn fn;
  const char* item;
  const char* text;  // the value text; null when the conversion fails
  void (*setup)() = nullptr;
  int16_t version = 2;
  bool left_out = false;  // the text lacks a value the radio's software cannot hold
};

// The screen copy holds the default set with the known fleet (data_set.h), but
// with the fleet group 2001 (base ident 2).
void reset_screen_data() {
  test::load_default_set();
  test::set_known_fleet(0);
  set(&fl[fleet_field::group_number], 2001);
}

class Transmit : public testing::Test {
 protected:
  static void run(const std::vector<tx_case>& cases) {
    for (const tx_case& c : cases) {
      SCOPED_TRACE(std::string("item ") + c.item + ", version " + std::to_string(c.version));
      reset_screen_data();
      if (c.setup) c.setup();
      const item_ref f = test::item_field(test::tested_set, c.item);
      if (f.row->transmit != nullptr) {
        EXPECT_EQ(f.row->transmit, c.fn) << "the item table names another conversion";
      }
      const test::copy_image screen(0), radio(1);
      char text[command_buffer_size] = "unchanged";
      const transmit_result result = c.fn(text, f, radio_software{c.version});
      EXPECT_EQ(result, c.text == nullptr ? transmit_result::failed
                        : c.left_out      ? transmit_result::value_left_out
                                          : transmit_result::made);
      if (c.text != nullptr) {
        EXPECT_STREQ(text, c.text);
      }
      EXPECT_TRUE(screen.unchanged() && radio.unchanged()) << "a record changed";
    }
  }
};

TEST_F(Transmit, FleetItems) {
  run({
      {tx_db_item_1, "1", "10"},
      {tx_db_item_4_5, "4", "2"},
      {tx_db_item_4_5, "4", "8100", [] { set(&fl[fleet_field::fleet_number], 6050); }},
      {tx_db_item_4_5, "5", "0", [] { set(&fl[fleet_field::group_number], 0); }},
      {tx_db_item_4_5, "5", "0", [] { set(&fl[fleet_field::group_number], 6051); }},
      {tx_db_item_8_88_99, "8", "71"},
      {tx_db_item_9_89_100, "9", "11", [] { set(&fl[fleet_field::highest_group], 99); }},
      {tx_db_item_13, "13", "0"},
      {tx_db_item_13, "13", "7", [] { set(&fl[22], 25); }},
      {tx_db_item_13, "13", nullptr, [] { set(&fl[22], 95); }},
      {tx_db_item_int, "6", "1"},
      {tx_db_item_int, "72", "1"},
  });
}

TEST_F(Transmit, OwnNumbersAndRestrictedRanges) {
  run({
      {tx_db_item_2, "2", "7", [] { set(&u[16], 25); }},
      {tx_db_item_2, "2", "2"},  // 200, the default
      {tx_db_item_2, "2", nullptr, [] { set(&u[16], 0); }},
      {tx_db_item_2, "2", nullptr, [] { set(&u[16], 95); }},
      {tx_db_item_8_88_99, "88", "0", [] { set(&u2[unit2_field::lowest_indiv], 0); }},
      {tx_db_item_8_88_99, "99", "102", [] { set(&u2[unit2_field::highest_indiv], 300); }},
      {tx_db_item_8_88_99, "99", nullptr, [] { set(&u2[unit2_field::highest_indiv], 950); }},
      {tx_db_item_9_89_100, "89", "0", [] { set(&u2[unit2_field::lowest_group], 0); }},
      {tx_db_item_9_89_100, "100", "100"},  // 998, the default
      {tx_db_item_9_89_100, "100", nullptr, [] { set(&u2[unit2_field::highest_group], 50); }},
      // own group address: group number, or prefix and ident as stored
      {tx_db_item_3, "3.01", "10 7", [] { set(&u[18], 95); }},
      {tx_db_item_3, "3.04", "10 100", [] { set(&u[36], 998); }},
      {tx_db_item_3, "3.01", "5 300", [] { set(&u[20], 5), set(&u[22], 300); }},
      {tx_db_item_3, "3.01", nullptr, [] { set(&u[18], 150); }},
  });
}

TEST_F(Transmit, CategoryDespatcherAndItem95) {
  run({
      {tx_db_item_20, "20", "1"},
      {tx_db_item_20, "20", "8", [] { set_text(&u[78], "D"); }},
      {tx_db_item_20, "20", nullptr, [] { set_text(&u[78], "E"); }},
      {tx_db_item_20, "20", nullptr, [] { set_text(&u[78], ""); }},
      {tx_db_item_102, "102", "1 0", [] { set(&u2[unit2_field::direct_despatcher_calls], 1); }},
      {tx_db_item_102, "102", "0 1", [] { set(&u2[unit2_field::despatcher_mobile], 1); }},
      {tx_db_item_95, "95", "1 1"},
      {tx_db_item_one_num, "105", "-1", [] { set(&u[86], -1); }},
  });
}

TEST_F(Transmit, Presets) {
  // Preset 0: call type at unit2 + 0; alternative prefix and fleet, number, MPT 1327
  // prefix and ident at unit + 90 to 98.
  const auto ed_25 = [] {
    set_text(u2, "ED");
    set(&u[94], 25);
  };
  run({
      {tx_db_item_10, "10.01", "10 1 7", ed_25},
      {tx_db_item_10, "10.01", "10 7", ed_25, 1, true},
      {tx_db_item_10, "10.01", "50 0 12",
       [] { set(&u[90], 250), set(&u[92], 2001), set(&u[94], 210); }},
      {tx_db_item_10, "10.10", "10 0 707",
       [] { set(&fl[fleet_field::group_number], 2351), set(&u[184], 95); }},
      {tx_db_item_10, "10.01", "10 0 8100", [] { set(&u[92], 6050), set(&u[94], 200); }},
      // MPT 1327 form as stored; a text that is no call type sends code 3
      {tx_db_item_10, "10.01", "5 2 8121",
       [] { set_text(u2, "LD"), set(&u[96], 5), set(&u[98], 8121); }},
      {tx_db_item_10, "10.01", "0 3 0", [] { set_text(u2, ""); }},
      {tx_db_item_10, "10.01", "0 0", nullptr, 1},
      // no band, an ident beyond the mobiles, no fleet, no prefix
      {tx_db_item_10, "10.01", nullptr, [] { set(&u[94], 100); }},
      {tx_db_item_10, "10.01", nullptr, [] { set(&u[92], 6050), set(&u[94], 201); }},
      {tx_db_item_10, "10.01", nullptr, [] { set(&u[92], 2000), set(&u[94], 25); }},
      {tx_db_item_10, "10.01", nullptr, [] { set(&u[90], 199), set(&u[94], 25); }},
      {tx_db_item_10, "10.01", nullptr,
       [] { set(&fl[fleet_field::number_prefix], 328), set(&u[94], 25); }},
  });
}

TEST_F(Transmit, Authorisations) {
  run({
      {tx_db_item_16, "16.01", "2 5", [] { set_text(&u[282], "ZONE"), set(&u[287], 5); }},
      {tx_db_item_16, "16.02", "4 3", [] { set_text(&u[289], "AREA"), set(&u[294], 3); }},
      {tx_db_item_16, "16.08", "1 9", [] { set_text(&u[331], "FULL"), set(&u[336], 9); }},
      {tx_db_item_16, "16.01", "0 0"},  // "NONE"
      {tx_db_item_16, "16.01", "0 0", [] { set_text(&u[282], ""); }},
      {tx_db_item_16, "16.01", nullptr, [] { set_text(&u[282], "XONE"); }},
  });
}

TEST_F(Transmit, NetworkItems) {
  run({
      {tx_db_item_19, "19", "1 1"},
      {tx_db_item_19, "19", "0 100", [] { set_text(n, "R"), set(&n[2], 100); }},
      {tx_db_item_int, "17", "3"},
      {tx_db_item_103, "103", "0 0"},  // supported, PSTN allowed
      {tx_db_item_103, "103", "1 1", [] { set(&n[10], 0), set(&u[unit_field::pstn_calls], 0); }},
      {tx_db_item_one_num, "96", "1"},
      {tx_db_item_one_num, "101", "-1", [] { set(&n2[6], -1); }},
      {tx_db_item_int, "22", "32"},
      {tx_db_item_107, "107", "38", [] { set(&n[28], 4); }},
      {tx_db_item_107, "107", "38", [] { set(&n[28], 5); }},
      {tx_db_item_107, "107", "0"},
      {tx_db_item_int, "53", "65535", [] { set(&n[208], -1); }},
      {tx_db_item_int, "45.02", "6"},
  });
}

TEST_F(Transmit, HuntChannelsAndBlocks) {
  const auto three_programmed = [] {
    set(&n[netwk_field::hunt_channel_count], 3);
    set_text(&n[42], "T");
    set(&n[44], 150);
    set(&n[52], 200);  // channel 4, not programmed
  };
  run({
      {tx_db_item_21, "21.02", "1 150", three_programmed},
      {tx_db_item_21, "21.01", "0 0", three_programmed},  // type C on channel 0
      {tx_db_item_21, "21.04", "0 0", three_programmed},
      {tx_db_item_21, "21.32", "1 9", [] { set_text(&n[162], "T"), set(&n[164], 9); }},
      {tx_db_item_25, "25.01", "65535 65535", [] { set(&n2[10], 9); }},
      {tx_db_item_25, "25.10", "5 9", [] { set(&n2[44], 5), set(&n2[46], 9); }},
  });
}

// Model 13 has a 12.5 kHz step from 174 MHz.
void model_13() { set(&u[unit_field::radio_type], 13); }
void block_1() {
  model_13();
  put_f64(&n[302], 174.0);
  put_f64(&n[310], 174.025);
}

TEST_F(Transmit, ChannelSpacingAndBlocks) {
  run({
      {tx_db_item_87, "87", "1", model_13},
      {tx_db_item_87, "87", "2",
       [] { model_13(), put_f64(&n[netwk_field::channel_spacing], 25.0); }},
      {tx_db_item_87, "87", nullptr},  // radio type 0: no model
      {tx_db_item_86, "86.01", "1 1 3", block_1},
      // a frequency off the raster goes out as the step below it
      {tx_db_item_86, "86.01", "1 1 3", [] { block_1(), put_f64(&n[302], 174.012); }},
      {tx_db_item_86, "86.01", "1 2178 1538", model_13},  // the default block
      {tx_db_item_86, "86.02", "65535 65535 65535", model_13},
      {tx_db_item_86, "86.02", nullptr},
      {tx_db_item_86, "86.01", "1 -185717 3", [] { block_1(), put_f64(&n[302], -1e300); }},
  });
}

}  // namespace transmit_tests
