// A technician signs on with the low-level password and edits the unit page in a
// real 80 x 25 terminal.
#include <gtest/gtest.h>

#include "tests/e2e/tmux.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

namespace {

// The three positions of "Own Individual Number", which stand 33 characters
// after the start of its prompt.
std::string own_number(e2e::Terminal& term) {
  std::string s = term.screen();
  std::size_t at = s.find("Own Individual Number");
  return at == std::string::npos ? "" : s.substr(at + 33, 3);
}

TEST(UnitPage, ARefusedValueIsClearedAndAGoodOneTaken) {
  std::string dir = test::enter_temp_dir();
  test::write_settings();
  e2e::Terminal term(std::string(RP_BUILD_DIR) + "/radioprog", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::low_password)) << term.screen();
  term.keys("Right Right Enter");
  ASSERT_TRUE(term.wait_for("< Unit Identities Page >")) << term.screen();
  ASSERT_TRUE(term.wait_for("F10 entry complete")) << term.screen();

  // The fleet numbers from 200 to 899: 95 is refused and the field cleared.
  auto wait_own_number = [&](const std::string& v) {
    for (int i = 0; i < 200 && own_number(term) != v; ++i) e2e::run_command("sleep 0.05");
  };
  term.keys("F3 9 5");
  wait_own_number("95 ");
  ASSERT_EQ(own_number(term), "95 ") << term.screen();
  term.keys("Tab");
  wait_own_number("   ");
  EXPECT_EQ(own_number(term), "   ") << term.screen();

  term.keys("2 5 0 Tab");
  wait_own_number("250");
  EXPECT_EQ(own_number(term), "250") << term.screen();

  // ESC abandons the page and the menu comes back; ESC Enter ends the program.
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" UNIT    - Identity ")) << term.screen();
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  EXPECT_TRUE(term.wait_for("EXITED:0")) << term.screen();
}

}  // namespace
