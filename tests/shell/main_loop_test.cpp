// radioprog's start-up and main loop, run whole on the headless screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "kit/keys.h"
#include "rules/help_window.h"
#include "shell/radioprog.h"
#include "tests/support/screen.h"

namespace {

// Runs radioprog until it ends; returns the exit status.
int run(kit::Headless&) {
  try {
    radioprog_main();
  } catch (const test::Exited& e) {
    return e.status;
  }
}

struct MainLoop : ::testing::Test {
  void SetUp() override { test::enter_temp_dir(); }
};

TEST_F(MainLoop, EscThenEnterEndsTheProgram) {
  kit::Headless& keys = test::headless();
  keys.key(key::esc).snap().key(key::enter);
  EXPECT_EQ(run(keys), 0);
  EXPECT_TRUE(keys.was_shut());
  // After ESC the menu reopens on " Quit " with " return to DOS " highlighted.
  const kit::Grid& g = keys.snaps()[0];
  EXPECT_EQ(kit::screen_at(g, 3, 47, 15), " return to DOS ");
  EXPECT_EQ(kit::attr_at(g, 3, 47), 112);
}

TEST_F(MainLoop, DefaultColoursWithoutAColourFile) {
  for (bool colour : {true, false}) {
    kit::Headless& keys = test::headless(colour);
    keys.snap().key(key::esc).key(key::enter);
    run(keys);
    const kit::Grid& g = keys.snaps()[0];
    // The highlighted entry " save all " and an unselected bar label.
    EXPECT_EQ(kit::attr_at(g, 3, 3), 112) << colour;
    EXPECT_EQ(kit::attr_at(g, 1, 9), 15) << colour;
    EXPECT_EQ(cd[4], colour ? 15 : 112);
    EXPECT_EQ(cd[7], 15);
  }
}

TEST_F(MainLoop, TheColourFileSetsTheColours) {
  // A short file sets only the words it covers; the rest stay 0.
  const unsigned char bytes[] = {0x1E, 0, 0x1F, 0, 0x1A, 0, 0x17, 0, 0x4F, 0, 0x30, 0, 0x2E};
  FILE* f = std::fopen("VARN.CNF", "wb");
  std::fwrite(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  kit::Headless& keys = test::headless();
  keys.snap().key(key::esc).key(key::enter);
  run(keys);
  const uint16_t expected[8] = {0x1E, 0x1F, 0x1A, 0x17, 0x4F, 0x30, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cd[i], expected[i]) << i;
  EXPECT_EQ(kit::attr_at(keys.snaps()[0], 10, 70), 0x1E);  // the background window
}

TEST_F(MainLoop, TheMenuReopensWhereTheUserLastChose) {
  kit::Headless& keys = test::headless();
  // Edit, fifth item (code 305), twice; each time the menu reopens on it.
  keys.key(key::right).key(key::right);
  for (int i = 0; i < 4; ++i) keys.key(key::down);
  keys.key(key::enter).snap().key(key::enter).snap();
  keys.key(key::esc).key(key::enter);
  EXPECT_EQ(run(keys), 0);
  for (const kit::Grid& g : keys.snaps()) {
    EXPECT_EQ(kit::screen_at(g, 7, 19, 19), " NETWORK - Identity");
    EXPECT_EQ(kit::attr_at(g, 7, 19), 112);
    EXPECT_EQ(kit::attr_at(g, 1, 18), 112);  // " Edit " on the bar
  }
}

// Records, at every key read, whether the help window still exists.
struct HelpProbe : kit::Headless {
  std::vector<bool> help_open;
  int read_key(int timeout_ms) override {
    help_open.push_back(h_win > 0 && vviewrows(h_win) > 0);
    return Headless::read_key(timeout_ms);
  }
};

TEST_F(MainLoop, EveryCodeClosesTheHelpWindowAndFlushesTypeAhead) {
  auto probe = std::make_unique<HelpProbe>();
  HelpProbe& keys = *probe;
  kit::set_backend(std::move(probe));
  set_exit_hook([](int status) { throw test::Exited{status}; });
  h_win = static_cast<int16_t>(vcreat(1, 20, 1, 0));  // a help window left open
  keys.key(key::right).key(key::right).key(key::enter);  // an Edit page code
  keys.key(key::esc).key(key::enter);
  EXPECT_EQ(run(keys), 0);
  ASSERT_EQ(keys.help_open.size(), 5u);
  EXPECT_TRUE(keys.help_open[2]);   // still open while the first menu runs
  EXPECT_FALSE(keys.help_open[3]);  // closed after the first code
  EXPECT_EQ(keys.flushes(), 3);     // after 301, after ESC (code 0), after 601
}

}  // namespace
