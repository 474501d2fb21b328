// The Print menu reached through radioprog's main loop, on the printer target of
// the settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "kit/keys.h"
#include "shell/radioprog.h"
#include "shell/settings.h"
#include "tests/support/screen.h"
#include "tests/support/sign_on.h"

namespace {

TEST(PrintMenu, BothEntriesPrintTheirPagesOnTheTargetOfTheSettings) {
  test::enter_temp_dir();
  test::write_settings("./listing.txt");
  kit::Headless& keys = test::headless();
  test::sign_on(keys).key(key::right).key(key::right).key(key::right);
  keys.wait_for(" print unit & fleet data ").key(key::enter);
  // The menu opens again on the entry chosen last.
  keys.wait_for(" print network data ").key(key::down).key(key::enter);
  keys.wait_for(" print network data ").key(key::esc).key(key::enter);
  run_settings settings;
  try {
    radioprog_main(settings);
  } catch (const test::Exited& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_TRUE(keys.script_done());
  ASSERT_TRUE(settings.get());
  EXPECT_EQ(settings.get()->printer, "./listing.txt");
  std::ifstream in("listing.txt");
  const std::string listing{std::istreambuf_iterator<char>(in), {}};
  const std::size_t unit = listing.find("\nUnit Identities Page\n");
  const std::size_t fleet = listing.find("\n\fFleet Identities Page\n");  // on a new sheet
  const std::size_t network = listing.find("\nNetwork Identity Page\n");
  const std::size_t channels = listing.find("\n\fChannel Frequency Page\n");
  EXPECT_LT(unit, fleet);
  EXPECT_LT(fleet, listing.rfind("Date  (d/m/y): "));
  EXPECT_LT(listing.rfind("Date  (d/m/y): "), network);
  EXPECT_LT(network, channels);
  EXPECT_NE(channels, std::string::npos);
}

}  // namespace
