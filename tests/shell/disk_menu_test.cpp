// The Disk menu reached through radioprog's main loop.
#include <gtest/gtest.h>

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

TEST(DiskMenu, SaveAllWritesTheDefaultDataSetLoadedAtStartUp) {
  test::enter_temp_dir();
  test::write_settings();
  std::memset(unit[0], 0xEE, unit_size);  // start-up must replace this with the defaults
  kit::Headless& keys = test::headless();
  // After the sign-on the menu opens on Disk / save all.
  test::sign_on(keys).key(key::enter).wait_for("Enter filename: ").type("menu").key(key::enter);
  keys.wait_for("Data successfully written into file: 'menu.dat'").key(' ');
  keys.wait_for(" save all ").key(key::esc).key(key::enter);
  try {
    radioprog_main();
  } catch (const test::Exited& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_TRUE(keys.script_done());
  std::ifstream in("menu.dat", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_EQ(bytes.size(), 1631u);
  // The unit record follows the 34-byte header.
  EXPECT_EQ(bytes.substr(34, unit_size),
            std::string(reinterpret_cast<const char*>(dflt.unit), unit_size));
}

}  // namespace
