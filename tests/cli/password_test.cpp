// The password asked for on a terminal with echo off, or read from a pipe.
#include "cli/password.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <future>
#include <string>

#include "shell/login.h"
#include "tests/support/fake_clock.h"
#include "tests/support/pty.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

namespace {

struct Password : ::testing::Test {
  std::string hashes[2];
  test::FakeClock clock;

  void SetUp() override {
    test::enter_temp_dir();
    test::shipped_hashes(hashes);
  }

  // The level that the text on a pipe gives, and what went to standard error.
  int from_pipe(const std::string& text, std::string& err) {
    int p[2];
    EXPECT_EQ(pipe(p), 0);
    EXPECT_EQ(write(p[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(p[1]);
    testing::internal::CaptureStderr();
    const int level = cli::ask_password(p[0], -1, hashes);
    err = testing::internal::GetCapturedStderr();
    close(p[0]);
    return level;
  }
};

TEST_F(Password, OneLineFromAPipeIsChecked) {
  const struct {
    std::string input;
    int level;
    const char* err;
  } cases[] = {
      // A wrong password is answered only after wrong_password_ms.
      {"engineer\nmore input\n", 1, ""},
      {"tech", 0, ""},  // no newline at the end of the input
      {"TECH\r\n", 0, ""},
      {"wrong\n", -1, "radioprog: wrong password\n"},
      {"\n", -1, "radioprog: wrong password\n"},
      {std::string(300, 'x') + "\n", -1, "radioprog: wrong password\n"},
      {"", -1, "radioprog: no password given\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::string err;
    test::FakeClock::now = 0;
    EXPECT_EQ(from_pipe(c.input, err), c.level);
    EXPECT_EQ(err, c.err);
    const bool wrong = std::string(c.err) == "radioprog: wrong password\n";
    EXPECT_EQ(test::FakeClock::now, wrong ? wrong_password_ms : 0);
  }
}

TEST_F(Password, ATerminalDoesNotEchoThePasswordAndGetsItsModeBack) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before;
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  ASSERT_TRUE(before.c_lflag & ECHO);
  auto level =
      std::async(std::launch::async, [&] { return cli::ask_password(slave, slave, hashes); });
  const std::string prompt = test::read_until(master, "Password: ");
  ASSERT_NE(prompt.find("Password: "), std::string::npos);
  ASSERT_EQ(write(master, "Tech\n", 5), 5);
  EXPECT_EQ(level.get(), 0);
  const std::string after = test::read_until(master, "\n");
  EXPECT_EQ(after.find("Tech"), std::string::npos) << after;
  termios now;
  ASSERT_EQ(tcgetattr(slave, &now), 0);
  EXPECT_EQ(now.c_lflag, before.c_lflag);
  close(slave);
  close(master);
}

TEST_F(Password, CtrlCEndsTheWaitWithTheTerminalRestored) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before;
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  testing::internal::CaptureStderr();
  auto level =
      std::async(std::launch::async, [&] { return cli::ask_password(slave, slave, hashes); });
  test::read_until(master, "Password: ");
  std::raise(SIGINT);  // the handler ask_password installed records it
  EXPECT_EQ(level.get(), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "radioprog: stopped before a password was given\n");
  termios now;
  ASSERT_EQ(tcgetattr(slave, &now), 0);
  EXPECT_EQ(now.c_lflag, before.c_lflag);
  close(slave);
  close(master);
}

}  // namespace
