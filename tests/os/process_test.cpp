// Running another program: its input and output, its exit, its limit, and a
// program that stops reading.
#include "os/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

namespace {

TEST(RunProgram, FeedsTheInputAndCollectsOutputErrorAndStatus) {
  const os::run_result r = os::run_program({"sh", "-c", "cat; echo \"to $WHO\" >&2; exit 4"},
                                           "listing\n", 10000, {"WHO=stderr"});
  EXPECT_EQ(r.start_error, 0);
  EXPECT_FALSE(r.stopped);
  EXPECT_TRUE(r.input_taken);
  ASSERT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 4);
  EXPECT_EQ(r.output, "listing\nto stderr\n");
  EXPECT_FALSE(r.succeeded());
}

TEST(RunProgram, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
  const os::run_result r = os::run_program({"printf", "%s|", "a b", "$HOME", ";true"}, {}, 10000);
  EXPECT_TRUE(r.succeeded());
  EXPECT_EQ(r.output, "a b|$HOME|;true|");
}

TEST(RunProgram, AProgramThatCannotStartGivesItsError) {
  EXPECT_EQ(os::run_program({"no-such-program-here"}, "x", 10000).start_error, ENOENT);
  EXPECT_EQ(os::run_program({}, "x", 10000).start_error, ENOENT);
}

TEST(RunProgram, AProgramOverItsLimitIsStopped) {
  const os::run_result r = os::run_program({"sleep", "30"}, {}, 100);
  EXPECT_TRUE(r.stopped);
  ASSERT_TRUE(WIFSIGNALED(r.status));
  EXPECT_EQ(WTERMSIG(r.status), SIGKILL);
}

TEST(RunProgram, AProgramThatStopsReadingFailsTheRunWithoutSigpipe) {
  const os::run_result r = os::run_program({"true"}, std::string(1 << 20, 'x'), 10000);
  EXPECT_FALSE(r.input_taken);
  EXPECT_TRUE(WIFEXITED(r.status));
  EXPECT_FALSE(r.succeeded());
}

TEST(FindProgram, LooksInPathLikeExecvp) {
  EXPECT_EQ(os::find_program("sh").empty(), false);
  EXPECT_EQ(os::find_program("no-such-program-here"), "");
  EXPECT_EQ(os::find_program("/etc/passwd"), "");  // not executable
  EXPECT_EQ(os::find_program("/bin/sh"), "/bin/sh");
}

}  // namespace
