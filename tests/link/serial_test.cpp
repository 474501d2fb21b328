// The serial driver on a real pseudo-terminal pair: the test writes what a radio
// would send on the master side and reads what the driver sent.
#include "link/serial.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <array>
#include <fstream>

#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Serial : ::testing::Test {
  test::PtyPair pty;
  serial_port port;
  void SetUp() override {
    ASSERT_TRUE(port.open(pty.path(), radio_line)) << port.failure();
    port.clear_received();
  }

  // Takes bytes until the ring reports empty.
  Bytes take_all() {
    Bytes out;
    for (uint8_t b; port.take(b);) out.push_back(b);
    return out;
  }
  // Waits until the byte most recently received is '>'.
  bool prompt_arrives() {
    return test::eventually([this] {
      port.receive();
      return port.prompt_last();
    });
  }
};

TEST_F(Serial, AnEmptyRingGivesNoByteAndHasNoPrompt) {
  uint8_t b = 0;
  EXPECT_FALSE(port.take(b));
  EXPECT_FALSE(port.prompt_last());
  EXPECT_GE(port.wait_fd(), 0);  // a quiet line is watched, not taken for a hung-up one
  EXPECT_EQ(port.lost(), "");
  // A received DEL is a byte like any other.
  pty.send(Bytes{0x7F, '>'});
  ASSERT_TRUE(prompt_arrives());
  EXPECT_EQ(take_all(), (Bytes{0x7F, '>'}));
  EXPECT_FALSE(port.dropped());
}

TEST_F(Serial, APutOnAnIdlePortGoesOutAtOnce) {
  ASSERT_TRUE(port.put('9'));
  EXPECT_EQ(pty.received(), Bytes{'9'});
}

TEST_F(Serial, The257thByteIsDroppedAndTheFirst256ComeInOrder) {
  // Every value but 0x7F, 0xFF among them (which the line discipline doubles).
  Bytes sent;
  for (int i = 0; i < 257; ++i) sent.push_back(static_cast<unsigned char>(i == 0x7F ? 0xFF : i));
  pty.send(sent);
  ASSERT_TRUE(test::eventually([this] {
    port.receive();
    return port.dropped();
  }));
  EXPECT_EQ(take_all(), Bytes(sent.begin(), sent.begin() + 256));
}

TEST_F(Serial, AReplyAcrossTheEndOfTheRingComesInOrderAndItsPromptIsSeen) {
  pty.send(std::string(200, 'x') + ">");
  ASSERT_TRUE(prompt_arrives());
  EXPECT_EQ(take_all().size(), 201u);
  const std::string reply = "\r\n12 34 56 78 90 12 34 56 78 90 12 34 56 78 90 12 34 56 78 90\r\n>";
  pty.send(reply);
  ASSERT_TRUE(prompt_arrives());  // stored at 201 + reply size - 1 - 256
  Bytes got = take_all();
  EXPECT_EQ(std::string(got.begin(), got.end()), reply);
  EXPECT_TRUE(port.prompt_last());  // taken or not, the last byte stored counts
  EXPECT_FALSE(port.dropped());
}

TEST_F(Serial, AHungUpDeviceIsLostAndNoLongerWatched) {
  pty.hang_up();
  port.receive();
  uint8_t b = 0;
  EXPECT_FALSE(port.take(b));
  EXPECT_EQ(port.lost(), pty.path() + ": the device hung up");
  EXPECT_EQ(port.wait_fd(), -1);  // a pause sleeps instead of waking at once, again and again
}

// A byte with a line error comes as the line discipline marks it (see below).
TEST_F(Serial, ClearingForgetsThePromptAndKeepsTheDroppedMark) {
  const termios marking = pty.settings();
  termios raw = marking;
  raw.c_iflag &= ~static_cast<tcflag_t>(PARMRK);
  pty.set(raw);
  pty.send(Bytes{'A', 0xFF, 0x00, 'X', '>'});
  ASSERT_TRUE(prompt_arrives());
  pty.set(marking);
  ASSERT_TRUE(port.dropped());
  port.clear_received();
  EXPECT_FALSE(port.prompt_last());
  EXPECT_EQ(take_all(), Bytes{});
  EXPECT_TRUE(port.dropped());
}

// A pseudo-terminal has no line errors of its own. The test turns the slave's
// error marking (PARMRK) off through the master, so that the marking sequence it
// writes (0xFF 0x00 byte, what the line discipline makes of a byte received with
// a framing or parity error) reaches the driver as it stands, and turns it back on
// once the driver has the bytes. A sequence may also be split across two reads.
TEST_F(Serial, AByteWithALineErrorIsDroppedAndMarked) {
  const termios marking = pty.settings();
  termios raw = marking;
  raw.c_iflag &= ~static_cast<tcflag_t>(PARMRK);
  struct Case {
    const char* name;
    std::vector<Bytes> writes;  // the driver reads between two writes
    bool error;
    std::string delivered;
  } cases[] = {
      {"parity error", {{'A', 0xFF, 0x00, 'X', 'B', '>'}}, true, "AB>"},
      {"break", {{'A', 0xFF, 0x00, 0x00, '>'}}, true, "A>"},
      {"marking split across reads", {{'A', 0xFF}, {0x00, 'X', '>'}}, true, "A>"},
      {"a received 0xFF", {{'A', 0xFF, 0xFF}, {'>'}}, false, "A\xFF>"},
  };
  pty.set(raw);
  for (const Case& c : cases) {
    port.clear_dropped();
    port.clear_received();
    for (const Bytes& w : c.writes) {
      pty.send(w);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      port.receive();
    }
    ASSERT_TRUE(prompt_arrives()) << c.name;
    Bytes got = take_all();
    EXPECT_EQ(std::string(got.begin(), got.end()), c.delivered) << c.name;
    EXPECT_EQ(port.dropped(), c.error) << c.name;
  }
  pty.set(marking);
}

TEST_F(Serial, APutOnAFullTransmitRingIsRefusedAndChangesNothing) {
  // Nobody reads the master, so the device stops taking bytes and the ring fills.
  Bytes accepted;
  int refused = -1;
  for (int i = 0; i < 1 << 20 && refused < 0; ++i) {
    const auto b = static_cast<unsigned char>('a' + i % 26);
    if (port.put(b))
      accepted.push_back(b);
    else
      refused = i;
  }
  ASSERT_GE(refused, 256);
  EXPECT_FALSE(port.put('!'));
  // Reading the master lets the rest of the ring out, in order, without the refused bytes.
  Bytes got;
  ASSERT_TRUE(test::eventually([&] {
    port.receive();
    Bytes more = pty.received(1);
    got.insert(got.end(), more.begin(), more.end());
    return got.size() >= accepted.size();
  }));
  EXPECT_EQ(got, accepted);
}

TEST_F(Serial, TheLineIsRawAtTheAskedFramingAndRestoredAtRemoval) {
  port.close();
  termios before = pty.settings();
  before.c_lflag |= ECHO | ICANON;  // a cooked line, as a terminal is left
  before.c_iflag |= ICRNL | IXON;
  pty.set(before);
  // A pseudo-terminal keeps 8 data bits without parity whatever is asked, so the
  // stop bits and the rate are what can be seen here.
  struct Case {
    line_settings line;
    bool two_stop_bits;
    speed_t speed;
  } cases[] = {
      {radio_line, true, B4800},
      {{9600, data_bits::seven, stop_bits::one, parity::odd}, false, B9600},
      {{110, data_bits::eight, stop_bits::one, parity::even}, false, B110},
      {{1234, data_bits::eight, stop_bits::two, parity::none}, true, B4800},  // outside the table
  };
  for (const Case& c : cases) {
    const int32_t baud = c.line.baud;
    ASSERT_TRUE(port.open(pty.path(), c.line));
    const termios t = pty.settings();
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stop_bits) << baud;
    EXPECT_EQ(cfgetospeed(&t), c.speed) << baud;
    EXPECT_TRUE(t.c_cflag & CLOCAL);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | ICRNL));
    EXPECT_FALSE(t.c_lflag & (ECHO | ICANON | ISIG));
    EXPECT_EQ(t.c_iflag & (PARMRK | INPCK), tcflag_t{PARMRK | INPCK});
    port.close();
    const termios after = pty.settings();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
  }
}

TEST_F(Serial, ASecondOpenerIsRefusedEitherWay) {
  // Held by this driver: another opener does not get the lock.
  const int other = open(pty.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (other >= 0) {  // TIOCEXCL already refuses an opener without privileges
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    close(other);
  }
  port.close();
  // Held by another program: opening refuses and says so.
  const int holder = open(pty.path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(port.open(pty.path(), radio_line));
  EXPECT_EQ(port.failure(), pty.path() + ": busy, held by another program");
  close(holder);
  EXPECT_TRUE(port.open(pty.path(), radio_line));
}

TEST_F(Serial, AFailedOpenNamesTheDeviceAndTheReason) {
  port.close();
  test::enter_temp_dir();
  std::ofstream("plain.txt") << "not a port";
  struct Case {
    std::string path, failure;
  } cases[] = {
      {"/dev/no-such-port", "/dev/no-such-port: no such device"},
      {"plain.txt", "plain.txt: not a serial device"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(port.open(c.path, radio_line)) << c.path;
    EXPECT_EQ(port.failure(), c.failure);
    EXPECT_EQ(port.wait_fd(), -1);
  }
}

TEST_F(Serial, PermissionDeniedNamesTheGroupToJoin) {
  port.close();
  const passwd* nobody = getpwnam("nobody");
  const group* tty = getgrnam("tty");
  if (getuid() != 0 || !nobody || !tty) GTEST_SKIP() << "needs root to become another user";
  // A serial port as Debian leaves it: read and write for its owner and group.
  std::string device = pty.path();
  ASSERT_EQ(chown(device.c_str(), 0, tty->gr_gid), 0);
  ASSERT_EQ(chmod(device.c_str(), 0660), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(2);
    serial_port other;
    const bool refused = !other.open(device, radio_line);
    const bool named =
        other.failure() == device + ": permission denied, join the group tty and log in again";
    _exit(refused && named ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(Serial, AnEndingProgramReleasesEveryPortItHoldsAndRestoresTheirSettings) {
  port.close();
  std::array<test::PtyPair, 9> ptys;  // more ports than one process has held so far
  const termios before = ptys[0].settings();
  const pid_t child = fork();
  if (child == 0) {
    static serial_port* held = new serial_port[ptys.size()];  // never closed nor destroyed
    for (std::size_t i = 0; i < ptys.size(); ++i)
      if (!held[i].open(ptys[i].path(), radio_line)) _exit(2);
    std::exit(0);  // the exit handler releases the ports
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (test::PtyPair& p : ptys) {
    EXPECT_EQ(p.settings().c_iflag, before.c_iflag) << p.path();
    EXPECT_EQ(p.settings().c_lflag, before.c_lflag) << p.path();
    EXPECT_TRUE(port.open(p.path(), radio_line)) << port.failure();
  }
}

}  // namespace
