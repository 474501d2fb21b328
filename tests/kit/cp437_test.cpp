#include "kit/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using kit::cp437_to_unicode;
using kit::unicode_to_cp437;

TEST(Cp437, EveryGlyphIsDistinctAndRoundTrips) {
  std::set<char32_t> seen;
  for (int c = 1; c < 256; ++c) {
    char32_t u = cp437_to_unicode(uint8_t(c));
    EXPECT_TRUE(seen.insert(u).second) << "byte " << c << " shares its character";
    EXPECT_EQ(unicode_to_cp437(u), c) << "byte " << c;
  }
}

TEST(Cp437, KnownCharacters) {
  struct Case {
    uint8_t byte;
    char32_t u;
  };
  const Case cases[] = {
      // frames, single and double
      {0xDA, U'┌'},
      {0xBF, U'┐'},
      {0xC0, U'└'},
      {0xD9, U'┘'},
      {0xC4, U'─'},
      {0xB3, U'│'},
      {0xC9, U'╔'},
      {0xBB, U'╗'},
      {0xC8, U'╚'},
      {0xBC, U'╝'},
      {0xCD, U'═'},
      {0xBA, U'║'},
      {0xC3, U'├'},
      {0xB4, U'┤'},
      {0xC2, U'┬'},
      {0xC1, U'┴'},
      {0xC5, U'┼'},
      {0xCE, U'╬'},
      // arrows
      {0x12, U'↕'},
      {0x18, U'↑'},
      {0x19, U'↓'},
      {0x1A, U'→'},
      {0x1B, U'←'},
      {0x1D, U'↔'},
      // blocks and shades
      {0xB0, U'░'},
      {0xB1, U'▒'},
      {0xB2, U'▓'},
      {0xDB, U'█'},
      {0xDF, U'▀'},
      {0xFE, U'■'},
      // letters, symbols, the ends of the page
      {0x41, U'A'},
      {0x7E, U'~'},
      {0x7F, U'⌂'},
      {0x80, U'Ç'},
      {0x82, U'é'},
      {0x9A, U'Ü'},
      {0xE1, U'ß'},
      {0xE6, U'µ'},
      {0xF8, U'°'},
      {0xFD, U'²'},
      {0xFF, U'\u00A0'},
      {0x01, U'☺'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437_to_unicode(c.byte), c.u) << "byte " << int(c.byte);
    EXPECT_EQ(unicode_to_cp437(c.u), c.byte) << "byte " << int(c.byte);
  }
  EXPECT_EQ(cp437_to_unicode(0x00), U' ');
}

TEST(Cp437, ReverseLookupOfOtherCharacters) {
  struct Case {
    char32_t u;
    int byte;
  };
  const Case cases[] = {
      // ASCII, control codes included, is itself
      {0x00, 0x00},
      {0x03, 0x03},
      {0x0A, 0x0A},
      {0x1B, 0x1B},
      {U' ', 0x20},
      {0x7F, 0x7F},
      // look-alikes
      {U'β', 0xE1},
      {U'μ', 0xE6},
      {U'\u2126', 0xEA},
      // no byte
      {U'€', -1},
      {U'╭', -1},
      {U'ā', -1},
      {U'中', -1},
      {0x1F600, -1},
      {0x10FFFF, -1},
      {0x110000, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(unicode_to_cp437(c.u), c.byte) << "U+" << std::hex << uint32_t(c.u);
}

TEST(Cp437, TextBecomesUtf8AsTheScreenShowsIt) {
  struct Case {
    std::string cp437;
    std::string utf8;
  };
  const Case cases[] = {
      {"plain text\n", "plain text\n"},
      {"\x8E\xE1 \xDA\xC4\xBF", "Äß ┌─┐"},               // two and three bytes each
      {std::string("\x12\x19\x00\x7F\n", 5), "↕↓ ⌂\n"},  // glyphs, but a line end stays one
  };
  for (const Case& c : cases) EXPECT_EQ(kit::cp437_to_utf8(c.cp437), c.utf8);
}
