// Text from outside as it may go to a terminal.
#include "os/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalText, EveryByteOfNoPrintableCharacterIsAQuestionMark) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"radio7.dat", "radio7.dat"},
      {"Grüße ─ 中", "Grüße ─ 中"},    // printable UTF-8 kept
      {"\x1b[2J", "?[2J"},             // ESC
      {"a\tb\nc\rd\x7f", "a?b?c?d?"},  // controls and DEL
      {"\xc2\x9b"
       "2J\xc2\xa0",
       "??2J\xc2\xa0"},                   // C1 CSI; U+00A0 is printable
      {"\xff\xc0\xaf\xe2\x94", "?????"},  // stray, overlong, cut short
  };
  for (const auto& c : cases) {
    EXPECT_EQ(os::masked(c.text), c.shown) << c.text;
    EXPECT_EQ(os::masked(c.text).size(), c.text.size());
  }
}

}  // namespace
