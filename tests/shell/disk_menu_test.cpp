// The Disk menu reached through radioprog's main loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "data/default_data.h"
#include "data/records.h"
#include "kit/keys.h"
#include "shell/radioprog.h"
#include "tests/support/screen.h"
#include "tests/support/sign_on.h"

namespace {

// Runs radioprog on state until it ends, which must be with status 0.
void run_to_exit(screen_state& state) {
  try {
    run_settings settings;
    radioprog_main(settings, state);
  } catch (const test::Exited& e) {
    EXPECT_EQ(e.status, 0);
  }
}

TEST(DiskMenu, SaveAllWritesTheDefaultDataSetLoadedAtStartUp) {
  test::enter_temp_dir();
  test::write_settings();
  screen_state state;
  std::memset(state.data.set.unit[0], 0xEE,
              unit_size);  // start-up must replace this with the defaults
  kit::Headless& keys = test::headless();
  // After the sign-on the menu opens on Disk / save all.
  test::sign_on(keys).key(key::enter).wait_for("Enter filename: ").type("menu").key(key::enter);
  keys.wait_for("Data successfully written into file: 'menu.dat'").key(' ');
  keys.wait_for(" save all ").key(key::esc).key(key::enter);
  run_to_exit(state);
  EXPECT_TRUE(keys.script_done());
  std::ifstream in("menu.dat", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.size(), 1631u);
  // The unit record follows the 34-byte header.
  EXPECT_EQ(bytes.substr(34, unit_size),
            std::string(reinterpret_cast<const char*>(dflt.unit), unit_size));
}

// A whole data file whose every record byte is fill.
void write_filled(const char* name, char fill) {
  std::ofstream out(name, std::ios::binary);
  out << std::string("\x02\x00\x07\x00", 4) << "Trunked Radio Data File" << std::string(7, '\0')
      << std::string(1631 - 34, fill);
}

bool filled(const uint8_t* record, std::size_t size, uint8_t fill) {
  return std::all_of(record, record + size, [fill](uint8_t b) { return b == fill; });
}

TEST(DiskMenu, EachLoadEntryTakesOverItsRecords) {
  test::enter_temp_dir();
  test::write_settings();
  write_filled("a.dat", '\xA1');
  write_filled("b.dat", '\xB2');
  write_filled("c.dat", '\xC3');
  kit::Headless& keys = test::headless();
  // load all from a, then load fleet & network from b, then load a network from c;
  // the menu reopens on the entry chosen last.
  test::sign_on(keys).key(key::down).key(key::down).key(key::down).key(key::enter);
  keys.wait_for("Enter filename: ").key(key::f3).type("a").key(key::enter);
  keys.wait_for("Data successfully read from file: 'a.dat'").key(' ');
  keys.wait_for(" load all ").key(key::up).key(key::enter);
  keys.wait_for("Enter filename: a").key(key::f3).type("b").key(key::enter);
  keys.wait_for("Data successfully read from file: 'b.dat'").key(' ');
  keys.wait_for(" load all ").key(key::up).key(key::enter);
  keys.wait_for("Enter filename: b").key(key::f3).type("c").key(key::enter);
  keys.wait_for("Data successfully read from file: 'c.dat'").key(' ');
  keys.wait_for(" load all ").key(key::esc).key(key::enter);
  screen_state state;
  run_to_exit(state);
  EXPECT_TRUE(keys.script_done());
  const data_set& set = state.data.set;
  EXPECT_TRUE(filled(set.unit[0], unit_size, 0xA1));
  EXPECT_TRUE(filled(set.unit2[0], unit2_size, 0xA1));
  EXPECT_TRUE(filled(set.fleet[0], fleet_size, 0xB2));
  EXPECT_TRUE(filled(set.netwk[0], netwk_size, 0xC3));
  EXPECT_TRUE(filled(set.netwk2[0], netwk2_size, 0xC3));
}

}  // namespace
