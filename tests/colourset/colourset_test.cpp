// colourset on the headless screen, and the colour file it writes.
#include "colourset/colourset.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "kit/keys.h"
#include "tests/support/screen.h"

namespace {

std::vector<unsigned char> file_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const char* path, const std::vector<unsigned char>& b) {
  FILE* f = std::fopen(path, "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

int run() {
  try {
    colourset_main();
  } catch (const test::Exited& e) {
    return e.status;
  }
}

struct Colourset : ::testing::Test {
  void SetUp() override { test::enter_temp_dir(); }
};

TEST_F(Colourset, F10AtOnceWritesTheColourDefaults) {
  test::headless().key(key::f10);
  EXPECT_EQ(run(), 0);
  std::vector<unsigned char> expected = {0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0,
                                         0x0F, 0, 0x0F, 0, 0x70, 0, 0x0F, 0};
  EXPECT_EQ(file_bytes("VARN.CNF"), expected);
}

TEST_F(Colourset, MonochromeDefaultsDifferFromRadioprogs) {
  test::headless(false).key(key::f10);
  EXPECT_EQ(run(), 0);
  std::vector<unsigned char> expected = {7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 7, 0, 112, 0, 7, 0};
  EXPECT_EQ(file_bytes("VARN.CNF"), expected);
}

// Presses a key n times, then F10, and returns the saved word k.
int saved_word_after(int k, int times, int word, bool colour = true) {
  kit::Headless& keys = test::headless(colour);
  for (int i = 0; i < times; ++i) keys.key(k);
  keys.key(key::f10);
  run();
  std::vector<unsigned char> b = file_bytes("VARN.CNF");
  return b.at(2 * word) | b.at(2 * word + 1) << 8;
}

TEST_F(Colourset, ColourStepsRunThroughTheirCycles) {
  struct Case {
    int key, times, word, expected;
    bool colour;
  } cases[] = {
      {key::f(2), 1, 1, 0x00, true},        // 0x0F + 1 foreground wraps to 0
      {key::f(2), 16, 1, 0x0F, true},       // sixteen steps return
      {key::shift_f(2), 1, 1, 0x1F, true},  // next background
      {key::shift_f(2), 8, 1, 0x8F, true},  // the high nibble reaches blink
      {key::shift_f(2), 16, 1, 0x0F, true},
      {key::f(1), 1, 0, 0x1F, true},  // main screen: next background
      {key::f(1), 8, 0, 0x0F, true},  // never blinking, eight steps return
      {key::shift_f(1), 7, 0, 0x7F, true},
      {key::f(7), 1, 6, 0x71, true},      // selected data field 0x70 + 1
      {key::f(5), 1, 4, 135, false},      // 7 -> 135 on monochrome
      {key::shift_f(5), 6, 4, 7, false},  // the six-step cycle returns
      {key::f(7), 1, 6, 240, false},      // 112 -> blinking reverse
      {key::f(1), 1, 0, 112, false},      // main screen 7 -> 112
      {key::f(1), 2, 0, 7, false},
  };
  for (const Case& c : cases) {
    std::remove("VARN.CNF");
    EXPECT_EQ(saved_word_after(c.key, c.times, c.word, c.colour), c.expected)
        << std::hex << c.key << " x" << c.times;
  }
}

TEST_F(Colourset, ChangesShowInTheSampleAtOnce) {
  kit::Headless& keys = test::headless();
  keys.snap().key(key::f(4)).snap().key(key::esc);
  run();
  // "Text" at sample row 1, column 12: screen row 4, column 27.
  EXPECT_EQ(kit::screen_at(keys.snaps()[0], 4, 27, 4), "Text");
  EXPECT_EQ(kit::attr_at(keys.snaps()[0], 4, 27), 0x0F);
  EXPECT_EQ(kit::attr_at(keys.snaps()[1], 4, 27), 0x00);
  const std::string title = " VARN Configuration - Display Colour Selection      Version 1.01";
  EXPECT_EQ(kit::screen_at(keys.snaps()[0], 0, 0, static_cast<int>(title.size())), title);
}

// The sample window's interior is at screen row 3, column 15.
TEST_F(Colourset, F1RepaintsOnlyTheSampleBlanks) {
  kit::Headless& keys = test::headless();
  keys.key(key::f(1)).snap().key(key::esc);
  run();
  const kit::Grid& g = keys.snaps()[0];
  struct Span {
    int row, col, len, attr;
  } texts[] = {
      {1, 12, 4, 0x0F}, {2, 3, 11, 0x0F}, {2, 16, 19, 0x70}, {3, 3, 11, 0x0F}, {3, 16, 21, 0x0F}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 50; ++c) {
      int expected = 0x1F;  // the main screen's next background
      for (const Span& t : texts)
        if (r == t.row && c >= t.col && c < t.col + t.len) expected = t.attr;
      EXPECT_EQ(kit::attr_at(g, 3 + r, 15 + c), expected) << r << "," << c;
    }
}

TEST_F(Colourset, EachKeyRedrawsWhatItChanges) {
  struct Case {
    int key, row, col, attr;
  } cases[] = {
      {key::f(2), 2, 14, 0x00},  // frame corner
      {key::f(3), 2, 37, 0x00},  // "Title", centred on the top frame line
      {key::f(4), 4, 27, 0x00},  // "Text"
      {key::f(5), 5, 18, 0x00},  // "Prompt 1 : "
      {key::f(6), 6, 18, 0x00},  // "Prompt 2 : "
      {key::f(7), 5, 31, 0x71},  // "Selected data field"
      {key::f(8), 6, 31, 0x00},  // "Unselected data field"
      {key::shift_f(8), 6, 31, 0x1F},
  };
  for (const Case& c : cases) {
    kit::Headless& keys = test::headless();
    keys.key(c.key).snap().key(key::esc);
    run();
    EXPECT_EQ(kit::attr_at(keys.snaps()[0], c.row, c.col), c.attr) << std::hex << c.key;
  }
}

TEST_F(Colourset, MonochromeHelpScreen) {
  kit::Headless& keys = test::headless(false);
  keys.snap().key(key::esc);
  run();
  const kit::Grid& g = keys.snaps()[0];
  EXPECT_EQ(kit::attr_at(g, 0, 1), 0x0F);  // the title line bright
  EXPECT_EQ(kit::screen_at(g, 10, 0, 7), " uses. ");
  EXPECT_EQ(kit::screen_line(g, 11), std::string(80, ' '));
  EXPECT_EQ(kit::screen_at(g, 12, 10, 24), "      F1    Main screen ");
  EXPECT_EQ(kit::screen_at(g, 23, 10, 39), "      ESC   Exit and throw away changes");
  EXPECT_EQ(kit::attr_at(g, 12, 16), 0x07);
}

TEST_F(Colourset, EscLeavesTheColourFileUnchanged) {
  std::vector<unsigned char> before = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};
  write_bytes("VARN.CNF", before);
  test::headless().key(key::f(2)).key(key::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(file_bytes("VARN.CNF"), before);
}

TEST_F(Colourset, AShortFileSetsTheWordsItCoversAndTheOthersKeepTheDefaults) {
  write_bytes("VARN.CNF", {0x1E, 0, 0x2F});
  test::headless().key(key::f10);
  run();
  std::vector<unsigned char> expected = {0x1E, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0,
                                         0x0F, 0, 0x0F, 0, 0x70, 0, 0x0F, 0};
  EXPECT_EQ(file_bytes("VARN.CNF"), expected);
}

TEST_F(Colourset, AColourFileThatIsAFifoIsNamedNotWaitedOn) {
  ASSERT_EQ(mkfifo("VARN.CNF", 0600), 0);
  kit::Headless& keys = test::headless();
  keys.snap().key(key::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(kit::screen_has(keys.snaps()[0],
                              "VARN.CNF not read (not a regular file), default colours shown"));
}

// A save keeps the file's mode and writes through a symbolic link.
TEST_F(Colourset, ASaveKeepsTheModeAndTheLink) {
  write_bytes("colours.cnf", std::vector<unsigned char>(16, 7));
  chmod("colours.cnf", 0600);
  symlink("colours.cnf", "VARN.CNF");
  test::headless().key(key::f(2)).key(key::f10);
  EXPECT_EQ(run(), 0);
  struct stat link {
  }, file{};
  ASSERT_EQ(lstat("VARN.CNF", &link), 0);
  ASSERT_EQ(stat("colours.cnf", &file), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(file.st_mode & 07777, 0600u);
  EXPECT_EQ(file_bytes("colours.cnf")[2], 8);  // the border's next foreground
}

TEST_F(Colourset, OtherKeysBeep) {
  kit::Headless& keys = test::headless();
  keys.key('a').key(key::f(9)).key(key::f10);
  run();
  EXPECT_EQ(keys.beeps(), 2);
}

TEST_F(Colourset, AColourFileThatCannotBeWrittenIsReported) {
  mkdir("VARN.CNF", 0755);  // a directory cannot be replaced by the file
  kit::Headless& keys = test::headless();
  keys.key(key::f10).snap().key(' ');
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(kit::screen_has(keys.snaps()[0], "Colours NOT saved: cannot write VARN.CNF"));
}

}  // namespace
