// What the three programs share with the tools around them: --help and --version
// answer on standard output with success, every help line fits 80 columns, and
// a word a program does not know is a usage error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Conventions, HelpAndVersionOnEveryProgram) {
  test::enter_temp_dir();
  for (const char* program : {"radioprog", "colourset", "radiosim"}) {
    const std::string path = std::string(RP_BUILD_DIR "/") + program;
    const test::run_result version = test::run_program(path, {"--version"});
    EXPECT_EQ(version.status, 0) << program << version.err;
    EXPECT_EQ(version.out, std::string(program) + " 2.07\n");

    const test::run_result help = test::run_program(path, {"--help"});
    EXPECT_EQ(help.status, 0) << program << help.err;
    EXPECT_EQ(help.err, "") << program;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;

    const test::run_result wrong = test::run_program(path, {"--no-such-option"});
    EXPECT_EQ(wrong.status, 2) << program;
    EXPECT_EQ(wrong.out, "") << program;
    EXPECT_NE(wrong.err, "") << program;
  }
}

TEST(Conventions, EveryHelpFitsEightyColumnsAndRunsOnARadioSayWhereThePasswordComesFrom) {
  test::enter_temp_dir();
  const struct {
    std::vector<std::string> args;
    bool asks_password;
  } helps[] = {
      {{"--help"}, false},           {{"read", "--help"}, true},
      {{"program", "--help"}, true}, {{"check", "--help"}, false},
      {{"show", "--help"}, false},   {{"diff", "--help"}, false},
      {{"ports", "--help"}, false},  {{"set", "--help"}, true},
      {{"import", "--help"}, true},  {{"history", "--help"}, false},
  };
  for (const auto& h : helps) {
    const test::run_result r = test::radioprog(h.args);
    SCOPED_TRACE(h.args[0]);
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    for (const char* rule : {"is read from standard input", "--password-fd N"})
      EXPECT_EQ(r.out.find(rule) != std::string::npos, h.asks_password) << rule << "\n" << r.out;
  }
  const test::run_result radiosim = test::run_program(RP_BUILD_DIR "/radiosim", {"--help"});
  std::istringstream lines(radiosim.out +
                           test::run_program(RP_BUILD_DIR "/colourset", {"--help"}).out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// Each option's help names the kind of value it takes.
TEST(Conventions, EachOptionNamesItsValueInTheHelp) {
  test::enter_temp_dir();
  const struct {
    const char* command;
    const char* option;
  } named[] = {
      {"history", "--since DATE"},  {"history", "--serial N"},  {"history", "--ident N"},
      {"history", "--port PORT"},   {"history", "--image ID"},  {"history", "-o,--output FILE"},
      {"program", "--each FILE"},   {"program", "--port PORT"}, {"set", "--password-fd N"},
  };
  for (const auto& n : named) {
    const std::string help = test::radioprog({n.command, "--help"}).out;
    EXPECT_NE(help.find("  " + std::string(n.option) + " "), std::string::npos)
        << n.option << "\n" << help;
  }
}

}  // namespace
