// colourset on the headless screen, and the colour file it writes.
#include "colourset/colourset.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
      {key::f(2), 1, 1, 0x00, true},            // 0x0F + 1 foreground wraps to 0
      {key::f(2), 16, 1, 0x0F, true},           // sixteen steps return
      {key::shift_f(2), 1, 1, 0x1F, true},      // next background
      {key::shift_f(2), 8, 1, 0x8F, true},      // the high nibble reaches blink
      {key::shift_f(2), 16, 1, 0x0F, true},
      {key::f(1), 1, 0, 0x1F, true},            // main screen: next background
      {key::f(1), 8, 0, 0x0F, true},            // never blinking, eight steps return
      {key::shift_f(1), 7, 0, 0x7F, true},
      {key::f(7), 1, 6, 0x71, true},            // selected data field 0x70 + 1
      {key::f(5), 1, 4, 135, false},            // 7 -> 135 on monochrome
      {key::shift_f(5), 6, 4, 7, false},        // the six-step cycle returns
      {key::f(7), 1, 6, 240, false},            // 112 -> blinking reverse
      {key::f(1), 1, 0, 112, false},            // main screen 7 -> 112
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

TEST_F(Colourset, EscLeavesTheColourFileUnchanged) {
  std::vector<unsigned char> before = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};
  write_bytes("VARN.CNF", before);
  test::headless().key(key::f(2)).key(key::esc);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(file_bytes("VARN.CNF"), before);
}

TEST_F(Colourset, AnExistingFileIsReadAndAShortOneLeavesZeros) {
  write_bytes("VARN.CNF", {0x1E, 0, 0x2F});
  test::headless().key(key::f10);
  run();
  std::vector<unsigned char> expected(16, 0);
  expected[0] = 0x1E;
  EXPECT_EQ(file_bytes("VARN.CNF"), expected);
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
