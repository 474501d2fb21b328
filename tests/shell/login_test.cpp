// The sign-on window and the password check, on the headless screen.
#include "shell/login.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/form.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "rules/help_window.h"
#include "shell/settings.h"
#include "tests/support/fake_clock.h"
#include "tests/support/screen.h"
#include "tests/support/sign_on.h"

namespace {

// Records where the cursor was each time a key was read.
struct CursorProbe : kit::Headless {
  std::vector<std::pair<int, int>> cursor;
  int read_key(int timeout_ms) override {
    cursor.emplace_back(cursor_row(), cursor_col());
    return Headless::read_key(timeout_ms);
  }
};

struct Login : ::testing::Test {
  int16_t level = -1;
  test::FakeClock clock;
  std::string hashes[2];  // as the settings give them

  void SetUp() override {
    test::enter_temp_dir();
    test::shipped_hashes(hashes);
    vsetkey(FA_COMPLETE, key::f10);
  }

  // A headless screen with the status line, each attribute number 17 to 24
  // standing for the attribute byte of the same value.
  kit::Headless& screen() {
    kit::Headless& keys = test::headless();
    start_screen();
    return keys;
  }
  static void start_screen() {
    setup_windows();
    for (int a = 17; a <= 24; ++a) tblattr(a, a);
  }

  // Runs the login; the exit status when it ended the program, else -1.
  int run(int16_t& result) {
    try {
      result = login(hashes, &level);
    } catch (const test::Exited& e) {
      return e.status;
    }
    return -1;
  }
};

TEST_F(Login, TheRightPasswordGivesItsLevelInAnyCase) {
  struct Case {
    const char* typed;
    int completion;
    int16_t level;
  } cases[] = {
      {"tech", key::enter, 0},
      {"TECH", key::f10, 0},
      {"engineer", key::enter, 1},
      {"EnGiNeEr", key::ctrl_enter, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    kit::Headless& keys = screen();
    keys.type(c.typed).key(c.completion);
    int16_t result = 0;
    level = -1;
    EXPECT_EQ(run(result), -1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(level, c.level);
    EXPECT_TRUE(keys.script_done());
    EXPECT_EQ(test::FakeClock::now, 0);
  }
}

// The end comes after wrong_password_ms.
TEST_F(Login, AWrongOrEmptyPasswordEndsTheProgramAfterThePause) {
  struct Case {
    const char* typed;
    int key;
  } cases[] = {
      {"wrong", key::enter}, {"", key::enter},    {"tec", key::enter},
      {"techx", key::enter}, {"wrong", key::tab}, {"wrong", key::down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    kit::Headless& keys = screen();
    // A key after the refused one would be read by a second try.
    keys.type(c.typed).key(c.key).key(key::enter);
    int16_t result = 0;
    test::FakeClock::now = 0;
    EXPECT_EQ(run(result), 1);  // a failure, not a normal quit
    EXPECT_FALSE(keys.script_done());
    EXPECT_EQ(test::FakeClock::now, wrong_password_ms);
  }
}

TEST_F(Login, TabChecksThePasswordAndKeepsTheCursorInTheField) {
  auto probe = std::make_unique<CursorProbe>();
  CursorProbe& keys = *probe;
  kit::set_backend(std::move(probe));
  set_exit_hook([](int status) { throw test::Exited{status}; });
  start_screen();
  keys.type("tech").key(key::tab).snap().key(key::enter);
  int16_t result = 0;
  EXPECT_EQ(run(result), -1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(level, 0);
  // The field's first position, before the password, after it, and after Tab.
  ASSERT_EQ(keys.cursor.size(), 6u);
  EXPECT_EQ(keys.cursor[0], std::make_pair(17, 38));
  EXPECT_EQ(keys.cursor[4], std::make_pair(17, 42));
  EXPECT_EQ(keys.cursor[5], std::make_pair(17, 38));
  EXPECT_EQ(kit::screen_at(keys.snaps()[0], 17, 28, 18), "Password: ****    ");
}

TEST_F(Login, TheFirstMatchingLevelWins) {
  hashes[1] = hashes[0];
  kit::Headless& keys = screen();
  test::sign_on(keys, test::low_password);
  int16_t result = 0;
  EXPECT_EQ(run(result), -1);
  EXPECT_EQ(level, 0);
}

TEST_F(Login, EscReturnsZeroAndLeavesTheLevel) {
  kit::Headless& keys = screen();
  keys.type("engi").key(key::esc);
  int16_t result = 1;
  EXPECT_EQ(run(result), -1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(level, -1);
  EXPECT_FALSE(kit::screen_has(kit::screen(), "Password:"));
}

TEST_F(Login, TheSignOnShowsItsTextsAndThePasswordAsStars) {
  kit::Headless& keys = screen();
  keys.snap().type("engineer").snap();
  test::sign_on(keys, "");
  int16_t result = 0;
  EXPECT_EQ(run(result), -1);
  const kit::Grid& g = keys.snaps()[0];
  // The sign-on window's interior starts at row 1, column 12; its texts at column 3.
  EXPECT_EQ(kit::screen_at(g, 2, 15, 45), "    Programming Software for Trunked Radios  ");
  EXPECT_EQ(kit::screen_at(g, 4, 15, 42), "       Version  2.07        June 1993     ");
  for (int row : {2, 4, 6, 8, 10}) EXPECT_EQ(kit::attr_at(g, row, 18), 20) << row;
  EXPECT_NE(kit::screen_at(g, 6, 15, 47).find("MPT 1327"), std::string::npos);
  EXPECT_EQ(kit::attr_at(g, 1, 12), 17);  // sign-on interior
  EXPECT_EQ(kit::attr_at(g, 0, 11), 18);  // its frame
  EXPECT_EQ(kit::attr_at(g, 12, 64), 18);
  EXPECT_EQ(kit::attr_at(g, 16, 27), 18);  // the password window's frame
  EXPECT_EQ(kit::attr_at(g, 18, 48), 18);
  EXPECT_TRUE(kit::screen_has(g, "F1 Help,     Enter data,     F3 clear field,     ESC to quit"));
  EXPECT_EQ(kit::screen_at(g, 17, 28, 9), "Password:");
  EXPECT_EQ(kit::screen_at(keys.snaps()[1], 17, 38, 8), "********");
  EXPECT_FALSE(kit::screen_has(keys.snaps()[1], "ENGINEER"));
  // Both windows and the status line are gone afterwards.
  EXPECT_FALSE(kit::screen_has(kit::screen(), "Password:"));
  EXPECT_FALSE(kit::screen_has(kit::screen(), "Programming Software"));
  EXPECT_FALSE(kit::screen_has(kit::screen(), "F1 Help"));
}

TEST_F(Login, F1ExplainsTheLevelsAndTheCheckClosesTheHelp) {
  kit::Headless& keys = screen();
  keys.key(key::f1).snap();
  test::sign_on(keys);
  int16_t result = 0;
  EXPECT_EQ(run(result), -1);
  EXPECT_EQ(level, 1);
  EXPECT_TRUE(kit::screen_has(
      keys.snaps()[0], "The low level password lets you access and change unit/fleet data."));
  EXPECT_TRUE(kit::screen_has(keys.snaps()[0], "to all data."));
  // The check deleted the help window.
  EXPECT_EQ(h_win, 0);
  EXPECT_FALSE(kit::screen_has(kit::screen(), "to all data."));
}

}  // namespace

namespace {

// Typed anywhere else, a password is taken as the sign-on field would hold it.
TEST_F(Login, APasswordTypedElsewhereIsTakenAsTheFieldHoldsIt) {
  const struct {
    const char* typed;
    int16_t level;
  } cases[] = {
      {"tech", 0},    {"Engineer", 1},   {"TECH   ", 0},  // trailing blanks are dropped
      {" TECH", -1},  {"ENGINEERS", -1},                  // nine characters do not fit
      {"TE\tCH", -1}, {"", -1},          {"TEC", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(password_level(c.typed, hashes), c.level) << c.typed;
}

}  // namespace
