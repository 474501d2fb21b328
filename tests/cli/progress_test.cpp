// The progress line: drawn in place on a terminal, nothing elsewhere.
#include "cli/progress.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "os/clock.h"
#include "tests/support/pty.h"

namespace {

int64_t fake_now = 0;

struct Progress : ::testing::Test {
  void SetUp() override {
    fake_now = 1000;
    os::replace_clock({[] { return fake_now; }, nullptr});
  }
  void TearDown() override { os::restore_clock(); }
};

// What fd has to read now.
std::string drain(int fd) { return test::read_until(fd, ""); }

TEST_F(Progress, ATerminalSeesTheLineRedrawnInPlace) {
  int master, slave;
  winsize ws{};
  ws.ws_col = 60;
  ws.ws_row = 24;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
  {
    cli::progress_line line(slave, "com1", 120);
    line.update(0);
    EXPECT_EQ(drain(master), "\rcom1 [------------------------] 0/120 items  --:-- left\x1b[K");
    fake_now += 10000;  // 30 items in 10 s leave 90 items for 30 s
    line.update(30);
    EXPECT_EQ(drain(master), "\rcom1 [######------------------] 30/120 items  0:30 left\x1b[K");
    line.update(30);  // nothing new to show
    EXPECT_EQ(drain(master), "");
    fake_now += 30000;
    line.update(120);
    EXPECT_EQ(drain(master), "\rcom1 [########################] 120/120 items  0:00 left\x1b[K");
  }
  EXPECT_EQ(drain(master), "\r\n");  // the line ends when the run does
  close(slave);
  close(master);
}

TEST_F(Progress, ANarrowTerminalGetsNoBarAndAPipeGetsNothing) {
  int master, slave;
  winsize ws{};
  ws.ws_col = 40;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
  {
    cli::progress_line line(slave, "/dev/ttyUSB0", 8);
    line.update(2);
    EXPECT_EQ(drain(master), "\r/dev/ttyUSB0 2/8 items  0:00 left\x1b[K");
  }
  close(slave);
  close(master);

  int p[2];
  ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
  {
    cli::progress_line line(p[1], "com1", 8);
    line.update(4);
    line.finish();
  }
  EXPECT_EQ(drain(p[0]), "");
  close(p[0]);
  close(p[1]);
}

// Several runs at once: a line each, redrawn together, messages written above.
TEST_F(Progress, ABoardRedrawsItsLinesBelowEachMessage) {
  int master, slave;
  winsize ws{};
  ws.ws_col = 40;  // no room for a bar
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
  {
    cli::progress_board board(slave, {"com1", "ttyUSB0"});
    board.update(0, 2, 8);
    // The terminal turns each newline into a carriage return and a line feed.
    const std::string rows =
        "\rcom1    2/8 items  0:00 left\x1b[K\r\n\rttyUSB0 0/0 items  --:-- left\x1b[K\r\n";
    EXPECT_EQ(drain(master), rows);
    board.print("radioprog: com1: a message");
    EXPECT_EQ(drain(master), "\r\x1b[2A\rradioprog: com1: a message\x1b[K\r\n" + rows);
    board.finish();
    board.update(1, 1, 1);
    board.print("after");
    EXPECT_EQ(drain(master), "after\r\n");  // the block stays as it stands
  }
  close(slave);
  close(master);

  int p[2];
  ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
  {
    cli::progress_board board(p[1], {"com1"});
    board.update(0, 4, 8);
    board.print("a message");
  }
  EXPECT_EQ(drain(p[0]), "a message\n");
  close(p[0]);
  close(p[1]);
}

}  // namespace
