// The status line.
#include "kit/status.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/form.h"
#include "kit/keys.h"
#include "tests/support/screen.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace status_tests {

using kit::screen_at;

struct Status : ::testing::Test {
  kit::Headless& keys = test::headless();
  void SetUp() override {
    vcreat(1, 1, 1, 0);
    setup_windows();
  }
  // Status line rows on the screen (interior at row 22, column 1).
  static std::string row(const kit::Grid& g, int r) { return screen_at(g, 22 + r, 1, 78); }
};

TEST_F(Status, AShortMessageIsCentred) {
  std::string text(60, 'm');
  info(0, "%s", text.c_str());
  const kit::Grid& g = kit::screen();
  EXPECT_EQ(screen_at(g, 22, 1 + 9, 60), text);
  EXPECT_EQ(screen_at(g, 22, 1 + 8, 1), " ");
}

TEST_F(Status, AMessageWaitsForAKeyAndIsHidden) {
  keys.snap().key('x');
  info(1, "Invalid file name");
  const kit::Grid& shown = keys.snaps()[0];
  EXPECT_EQ(screen_at(shown, 22, 1 + 39 - 8, 17), "Invalid file name");
  EXPECT_EQ(screen_at(shown, 23, 1 + 29, 19), ".. press any key ..");
  EXPECT_TRUE(keys.script_done());
  EXPECT_FALSE(kit::screen_has(kit::screen(), "Invalid file name"));
}

TEST_F(Status, ATooLongMessageSaysSo) {
  keys.snap().key('x');
  info(1, "%s", std::string(79, 'a').c_str());
  EXPECT_EQ(screen_at(keys.snaps()[0], 22, 1 + 23, 32), "Message too long to be displayed");
}

TEST_F(Status, AnInstructionOfTwoRowsBreaksAtTheCarriageReturn) {
  std::string first(68, 'f'), second(68, 's');
  info(0, "%s\r%s", first.c_str(), second.c_str());
  const kit::Grid& g = kit::screen();
  EXPECT_EQ(row(g, 0), first + std::string(10, ' '));
  EXPECT_EQ(row(g, 1), second + std::string(10, ' '));
}

TEST_F(Status, ALongInstructionWrapsAtWordEnds) {
  std::string words;
  while (words.size() < 120) words += "word ";
  info(0, "%s", words.c_str());
  const kit::Grid& g = kit::screen();
  EXPECT_EQ(row(g, 0).substr(0, 75), words.substr(0, 75));  // 15 whole words
  EXPECT_EQ(row(g, 1).substr(0, 4), "word");
}

TEST_F(Status, AVeryLongInstructionWaitsThenStays) {
  keys.key('x');
  info(0, "%s", std::string(200, 'i').c_str());
  EXPECT_TRUE(keys.script_done());
  EXPECT_EQ(screen_at(kit::screen(), 22, 1 + 23, 32), "Message too long to be displayed");
}

TEST_F(Status, AnEmptyTextIsFatal) {
  keys.snap().key('x');
  try {
    info(0, "%s", "");
    FAIL() << "info returned";
  } catch (const test::Exited& e) {
    EXPECT_EQ(e.status, 0);
  }
  const std::string fatal = "Fatal error in online status/help function, aborting ...";
  EXPECT_EQ(screen_at(keys.snaps()[0], 22, 1 + 15, static_cast<int>(fatal.size())), fatal);
}

int16_t shows_message(Form*) {
  info(1, "Zone field length not yet specified, maximum assumed for now");
  return 1;
}

TEST_F(Status, TypingGoesOnInTheSameFieldAfterAMessage) {
  int w = vcreat(3, 40, 1, 0);
  visible(w, 1, 1);
  int16_t a = 0, b = 0;
  Form* f = vpreload(2, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "A", 5, 0, "999", &a, 0);
  vdeffld(f, 1, FT_INT16, 1, 0, "B", 5, 0, "999", &b, 0);
  f->field.help = shows_message;
  vsetkey(FA_COMPLETE, key::f10);
  keys.type("1").key(key::f1).key(' ').type("2").key(key::f10);
  ASSERT_EQ(vread(f, w, 1), 0);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(vcurrent(-1), w);
}

}  // namespace status_tests
