// radioprog's bash completion, as made at build time from the command table,
// run in bash the way bash runs it when Tab is pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

namespace completion_test {

// What the completion offers for the words typed, the last one being completed.
std::string offered(const std::vector<std::string>& words) {
  std::string array;
  for (const std::string& w : words) array += " '" + w + "'";
  const std::string script =
      "source '" RP_BUILD_DIR "/completion/radioprog'; COMP_WORDS=(" + array +
      "); COMP_CWORD=" + std::to_string(words.size() - 1) +
      "; _radioprog; for w in \"${COMPREPLY[@]}\"; do printf '%s ' \"$w\"; done";
  return test::run_program("bash", {"-c", script}).out;
}

TEST(Completion, CommandsOptionsAndValuesComeFromTheCommandTable) {
  test::enter_temp_dir();
  const struct {
    std::vector<std::string> words;
    const char* offer;  // all of it, in bash's order
  } cases[] = {
      {{"radioprog", "p"}, "program ports "},
      {{"radioprog", "--"}, "--config --help --version "},
      {{"radioprog", "d"}, "diff "},
      {{"radioprog", "--config", "my.conf", "sh"}, "show "},
      {{"radioprog", "read", "--p"}, "--port --partial --password-fd "},
      {{"radioprog", "diff", "a.dat", "--"}, "--help --json "},
      {{"radioprog", "program", "--port", "co"}, "com1 com2 "},
      {{"radioprog", "re"}, "read restore "},
      {{"radioprog", "restore", "12", "--"}, "--help --port --password-fd --json "},
      {{"radioprog", "restore", "--port", "co"}, "com1 com2 "},
      {{"radioprog", "read", "--password-fd", ""}, ""},
      {{"radioprog", "ports", ""}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.back());
    EXPECT_EQ(offered(c.words), c.offer);
  }
}

}  // namespace completion_test
