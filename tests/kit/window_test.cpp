// Windows: composition, frames, text output and writing a window to a file.
#include "kit/window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/screen.h"

namespace {

using kit::screen;
using kit::screen_at;

struct Windows : ::testing::Test {
  kit::Headless& keys = test::headless();
};

TEST_F(Windows, AttributesAboveSixteenNeedAFirstWindow) {
  EXPECT_LT(tblattr(17, 0x1E), 0);
  vcreat(1, 1, 1, 0);
  EXPECT_EQ(tblattr(17, 0x1E), 0);
  int w = vcreat(1, 4, 17, 0);
  visible(w, 1, 0);
  EXPECT_EQ(kit::attr_at(screen(), 0, 0), 0x1E);
}

TEST_F(Windows, LaterShownWindowsLieOnTopAndHiddenOnesDoNotShow) {
  int below = vcreat(3, 10, 1, 0), above = vcreat(1, 4, 3, 0);
  vlocate(below, 5, 5);
  vlocate(above, 6, 7);
  vratputs(below, 1, 0, 1, "0123456789");
  vratputs(above, 0, 0, 3, "TOP!");
  visible(above, 1, 0);
  visible(below, 1, 1);
  EXPECT_EQ(screen_at(screen(), 6, 5, 10), "0123456789");
  EXPECT_EQ(vcurrent(-1), below);
  visible(above, 1, 1);
  EXPECT_EQ(screen_at(screen(), 6, 5, 10), "01TOP!6789");
  EXPECT_EQ(kit::attr_at(screen(), 6, 7), 0x70);
  visible(above, 0, 0);
  EXPECT_EQ(screen_at(screen(), 6, 5, 10), "0123456789");
  EXPECT_EQ(vcurrent(-1), 0);
  vdelete(below, 0);
  EXPECT_EQ(screen_at(screen(), 6, 5, 10), std::string(10, ' '));
}

TEST_F(Windows, AFrameLiesAroundTheInteriorWithTheTitleCentred) {
  int w = vcreat(2, 10, 1, 0);
  vlocate(w, 3, 1);
  vframe(w, 2, frsingl);
  vtitle(w, 3, "< T >");
  visible(w, 1, 0);
  const kit::Grid& g = screen();
  EXPECT_EQ(g[2][0].ch, 0xDA);
  EXPECT_EQ(g[2][11].ch, 0xBF);
  EXPECT_EQ(g[5][0].ch, 0xC0);
  EXPECT_EQ(g[3][0].ch, 0xB3);
  EXPECT_EQ(g[2][1].ch, 0xC4);
  EXPECT_EQ(screen_at(g, 2, 1 + 2, 5), "< T >");
  EXPECT_EQ(kit::attr_at(g, 2, 3), 0x70);
  EXPECT_EQ(kit::attr_at(g, 2, 0), 0x0F);
}

TEST_F(Windows, TallContentShowsThroughItsViewport) {
  int w = vcreat(30, 20, 1, 0);
  vwind(w, 18, 20, 0, 0);
  vlocate(w, 1, 1);
  visible(w, 1, 0);
  vratputs(w, 25, 0, 1, "row 25");
  EXPECT_FALSE(kit::screen_has(screen(), "row 25"));
  vscroll(w, 12);
  EXPECT_EQ(screen_at(screen(), 1 + 25 - 12, 1, 6), "row 25");
  vscroll(w, 99);  // clamped to the last full view
  EXPECT_EQ(vviewtop(w), 12);
}

TEST_F(Windows, DisplayedTextBreaksAtLineEndsAndScrolls) {
  int w = vcreat(2, 10, 1, 0);
  vdispstr(w, "abc\rdef");
  EXPECT_EQ(kit::row_text(w, 0), "abc       ");
  EXPECT_EQ(kit::row_text(w, 1), "def       ");
  vclear(w);
  vdispstr(w, "0123456789ABC");
  EXPECT_EQ(kit::row_text(w, 1), "ABC       ");
  vdispstr(w, "\nlast");  // a third line scrolls the first away
  EXPECT_EQ(kit::row_text(w, 0), "ABC       ");
  EXPECT_EQ(kit::row_text(w, 1), "last      ");
  vclear(w);
  wordwrap(w, 1);
  vdispstr(w, "one two three");
  EXPECT_EQ(kit::row_text(w, 0), "one two   ");
  EXPECT_EQ(kit::row_text(w, 1), "three     ");
}

TEST_F(Windows, ADraggedCursorFollowsTheOutput) {
  int w = vcreat(3, 20, 1, 0);
  vlocate(w, 4, 6);
  visible(w, 1, 1);
  vdispstr(w, "ab\rcde");
  kit::update();
  EXPECT_EQ(keys.cursor_row(), -1);  // not shown until dragged
  curdrag(w, 1);
  kit::update();
  EXPECT_EQ(keys.cursor_row(), 4 + 1);
  EXPECT_EQ(keys.cursor_col(), 6 + 3);
}

TEST_F(Windows, WritingAWindowCutsTrailingBlanks) {
  test::enter_temp_dir();
  int w = vcreat(3, 20, 1, 0);
  vratputs(w, 0, 2, 1, "first");
  vratputs(w, 2, 0, 1, "third  x");
  EXPECT_EQ(vfputwin(w, "out.txt", 1), w);
  EXPECT_EQ(vfputwin(w, "out.txt", 1), w);  // appends
  std::ifstream in("out.txt");
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "  first\n\nthird  x\n  first\n\nthird  x\n");
  EXPECT_LT(vfputwin(w, "no/such/dir/out.txt", 1), 0);
}

TEST_F(Windows, NumbersStayWithinSixteenBitsAndAreNeverShared) {
  int kept = vcreat(1, 1, 1, 0);
  int last = 0;
  for (int i = 0; i < 40000; ++i) {
    last = vcreat(1, 1, 1, 0);
    ASSERT_GT(last, 0);
    ASSERT_LE(last, 32767);
    ASSERT_NE(last, kept);
    vdelete(last, 0);
  }
  EXPECT_EQ(vratputs(kept, 0, 0, 1, "x"), 0);
}

TEST_F(Windows, CallsOnAMissingWindowFail) {
  EXPECT_LT(vratputs(99, 0, 0, 1, "x"), 0);
  EXPECT_LT(visible(99, 1, 1), 0);
  EXPECT_LT(vdelete(99, 0), 0);
  EXPECT_LT(vcreat(0, 10, 1, 0), 0);
}

}  // namespace
