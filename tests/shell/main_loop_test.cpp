// radioprog's start-up and main loop, run whole on the headless screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "kit/keys.h"
#include "rules/help_window.h"
#include "shell/radioprog.h"
#include "shell/settings.h"
#include "tests/support/fake_clock.h"
#include "tests/support/screen.h"
#include "tests/support/sign_on.h"

namespace {

// Runs radioprog until it ends; returns the exit status.
int run(kit::Headless&) {
  try {
    run_settings settings;
    radioprog_main(settings);
  } catch (const test::Exited& e) {
    return e.status;
  }
}

struct MainLoop : ::testing::Test {
  void SetUp() override {
    test::enter_temp_dir();
    test::write_settings();
  }
};

TEST_F(MainLoop, EscThenEnterEndsTheProgram) {
  kit::Headless& keys = test::headless();
  test::sign_on(keys).key(key::esc).snap().key(key::enter);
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
    test::sign_on(keys).snap().key(key::esc).key(key::enter);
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
  // A short file sets only the words it covers; the rest keep their defaults.
  const unsigned char bytes[] = {0x1E, 0, 0x1F, 0, 0x1A, 0, 0x17, 0, 0x4F, 0, 0x30, 0, 0x2E};
  FILE* f = std::fopen("VARN.CNF", "wb");
  std::fwrite(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  kit::Headless& keys = test::headless();
  test::sign_on(keys).snap().key(key::esc).key(key::enter);
  run(keys);
  const uint16_t expected[8] = {0x1E, 0x1F, 0x1A, 0x17, 0x4F, 0x30, 112, 15};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cd[i], expected[i]) << i;
  EXPECT_EQ(kit::attr_at(keys.snaps()[0], 10, 70), 0x1E);  // the background window
}

// A FIFO would hang the start before the screen is drawn.
TEST_F(MainLoop, AColourFileThatIsNoRegularFileIsNamedAndTheDefaultsUsed) {
  ASSERT_EQ(mkfifo("VARN.CNF", 0600), 0);
  kit::Headless& keys = test::headless();
  keys.wait_for("VARN.CNF not used (not a regular file), default colours shown").key(key::enter);
  test::sign_on(keys).key(key::esc).key(key::enter);
  EXPECT_EQ(run(keys), 0);
  EXPECT_TRUE(keys.script_done());
  EXPECT_EQ(cd[6], 112);
}

TEST_F(MainLoop, TheMenuReopensWhereTheUserLastChose) {
  kit::Headless& keys = test::headless();
  // Edit, fifth item (code 305), twice; each time the menu reopens on it.
  test::sign_on(keys).key(key::right).key(key::right);
  for (int i = 0; i < 4; ++i) keys.key(key::down);
  keys.key(key::enter).key(key::esc).snap().key(key::enter).key(key::esc).snap();  // ESC leaves the
                                                                                   // page
  keys.key(key::esc).key(key::enter);
  EXPECT_EQ(run(keys), 0);
  for (const kit::Grid& g : keys.snaps()) {
    EXPECT_EQ(kit::screen_at(g, 7, 19, 19), " NETWORK - Identity");
    EXPECT_EQ(kit::attr_at(g, 7, 19), 112);
    EXPECT_EQ(kit::attr_at(g, 1, 18), 112);  // " Edit " on the bar
  }
}

const char quit_question[] = "The data set has changes that are not saved. Quit anyway? (Y/N)";

// Changes the Unit Identities page's first field and completes the page.
kit::Headless& edit_a_page(kit::Headless& keys) {
  keys.key(key::right).key(key::right).key(key::enter);
  keys.wait_for("F10 entry complete").key(key::f3).type("250").key(key::f10);
  return keys.wait_for(" UNIT    - Identity ");
}

TEST_F(MainLoop, QuittingWithUnsavedChangesAsksFirst) {
  kit::Headless& keys = test::headless();
  edit_a_page(test::sign_on(keys)).key(key::esc).key(key::enter);
  // N and ESC go back to the menu, on its Quit entry; another key only beeps.
  for (int answer : {int{'n'}, key::esc}) {
    keys.wait_for(quit_question).key(answer).snap();
    keys.wait_for(" return to DOS ").key(key::enter);
  }
  keys.wait_for(quit_question).key('x').key('Y');
  EXPECT_EQ(run(keys), 0);
  EXPECT_TRUE(keys.script_done());
  EXPECT_EQ(keys.beeps(), 1);
  for (const kit::Grid& g : keys.snaps()) {
    EXPECT_FALSE(kit::screen_has(g, quit_question));
    EXPECT_EQ(kit::attr_at(g, 3, 47), 112);  // " return to DOS " highlighted
  }
}

TEST_F(MainLoop, ASavedEditIsNotAskedAbout) {
  kit::Headless& keys = test::headless();
  edit_a_page(test::sign_on(keys)).key(key::left).key(key::left).key(key::enter);  // Disk, save all
  keys.wait_for("Enter filename: ").type("edited").key(key::enter);
  keys.wait_for("Data successfully written into file: 'edited.dat'").key(' ');
  keys.wait_for(" save all ").key(key::esc).key(key::enter);
  EXPECT_EQ(run(keys), 0);  // a question would find no key left
  EXPECT_TRUE(keys.script_done());
}

// Records, at every key read, whether the help window still exists. At the first
// key the menu reads a help window is left open, as a page may leave one.
struct HelpProbe : kit::Headless {
  std::vector<bool> help_open;
  const size_t sign_on_keys = std::strlen(test::high_password) + 1;
  int read_key(int timeout_ms) override {
    if (help_open.size() == sign_on_keys) h_win = static_cast<int16_t>(vcreat(1, 20, 1, 0));
    help_open.push_back(h_win > 0 && vviewrows(h_win) > 0);
    return Headless::read_key(timeout_ms);
  }
};

TEST_F(MainLoop, EveryCodeClosesTheHelpWindowAndFlushesTypeAhead) {
  const test::FakeClock clock;  // the looks again for a ready printer take no time
  auto probe = std::make_unique<HelpProbe>();
  HelpProbe& keys = *probe;
  kit::set_backend(std::move(probe));
  set_exit_hook([](int status) { throw test::Exited{status}; });
  test::sign_on(keys);
  // Print / print unit & fleet data (401): a code that leaves the help window to
  // the main loop.
  keys.key(key::right).key(key::right).key(key::right).key(key::enter);
  keys.key(key::esc).key(key::enter);
  EXPECT_EQ(run(keys), 0);
  const size_t menu = keys.sign_on_keys;
  ASSERT_EQ(keys.help_open.size(), menu + 6);
  EXPECT_TRUE(keys.help_open[menu + 3]);   // still open while the first menu runs
  EXPECT_FALSE(keys.help_open[menu + 4]);  // closed after the first code
  EXPECT_EQ(keys.flushes(), 3);            // after 401, after ESC (code 0), after 601
}

TEST_F(MainLoop, TheSignOnSetsTheAccessLevelAndEscThereEndsTheProgram) {
  struct Case {
    const char* password;
    int16_t level;
  } cases[] = {{test::low_password, 0}, {test::high_password, 1}};
  for (const Case& c : cases) {
    kit::Headless& keys = test::headless();
    test::sign_on(keys, c.password).wait_for(" save all ").key(key::esc).key(key::enter);
    EXPECT_EQ(run(keys), 0);
    EXPECT_EQ(access_level, c.level);
  }
  kit::Headless& keys = test::headless();
  keys.key(key::esc).key(key::enter);
  EXPECT_EQ(run(keys), 0);
  EXPECT_EQ(access_level, -1);
  EXPECT_FALSE(keys.script_done());  // the menu never ran
}

TEST_F(MainLoop, WithoutASettingsFileTheProgramEndsBeforeTheSignOn) {
  std::remove("radioprog.conf");
  setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
  if (std::filesystem::exists("/etc/radioprog/radioprog.conf"))
    GTEST_SKIP() << "this machine has one";
  kit::Headless& keys = test::headless();
  keys.snap();
  EXPECT_EQ(run(keys), 1);
  EXPECT_TRUE(keys.snaps().empty());
}

}  // namespace
