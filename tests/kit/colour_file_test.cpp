// Reading the colour file over the defaults.
#include "kit/colour_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace colour_file_tests {

struct Case {
  const char* name;
  void (*make)();
  bool read;
  const char* reason;
  uint16_t word0, word1;  // the first two words afterwards
};

void write_bytes(const std::string& bytes) {
  FILE* f = std::fopen("VARN.CNF", "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Words the file does not cover keep their defaults (here 7), so no colour is
// left at 0; what is not a regular file is refused without waiting on it.
TEST(ColourFile, WordsTheFileDoesNotCoverKeepTheirDefaults) {
  const Case cases[] = {
      {"missing", [] {}, false, "", 7, 7},
      {"empty", [] { write_bytes(""); }, true, "", 7, 7},
      {"short", [] { write_bytes(std::string("\x1E\x00\x2F", 3)); }, true, "", 0x1E, 7},
      {"directory", [] { std::filesystem::create_directory("VARN.CNF"); }, false, "Is a directory",
       7, 7},
      {"fifo", [] { mkfifo("VARN.CNF", 0600); }, false, "not a regular file", 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::enter_temp_dir();
    c.make();
    uint16_t words[colour_words] = {7, 7, 7, 7, 7, 7, 7, 7};
    std::string reason = "unset";
    EXPECT_EQ(read_colour_file("VARN.CNF", words, reason), c.read);
    EXPECT_EQ(reason, c.read ? "unset" : c.reason);
    EXPECT_EQ(words[0], c.word0);
    EXPECT_EQ(words[1], c.word1);
    EXPECT_EQ(words[7], 7);
  }
}

}  // namespace colour_file_tests
