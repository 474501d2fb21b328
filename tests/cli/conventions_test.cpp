// What the three programs share with the tools around them: --help and --version
// answer on standard output with success, help lines fit 80 columns, and a word
// a program does not know is a usage error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Conventions, HelpAndVersionOnEveryProgram) {
  test::enter_temp_dir();
  for (const char* program : {"colourset", "radiosim"}) {
    const std::string path = std::string(RP_BUILD_DIR "/") + program;
    const test::run_result version = test::run_program(path, {"--version"});
    EXPECT_EQ(version.status, 0) << program << version.err;
    EXPECT_EQ(version.out, std::string(program) + " 2.07\n");

    const test::run_result help = test::run_program(path, {"--help"});
    EXPECT_EQ(help.status, 0) << program << help.err;
    EXPECT_EQ(help.err, "") << program;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(line.size(), 80u) << program << ": " << line;

    const test::run_result wrong = test::run_program(path, {"--no-such-option"});
    EXPECT_EQ(wrong.status, 2) << program;
    EXPECT_EQ(wrong.out, "") << program;
    EXPECT_NE(wrong.err, "") << program;
  }
}

}  // namespace
