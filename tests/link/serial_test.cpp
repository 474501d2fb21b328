// The serial driver on a real pseudo-terminal pair: the test writes what a radio
// would send on the master side and reads what the driver sent.
#include "link/serial.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <fstream>

#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Serial : ::testing::Test {
  test::PtyPair pty;
  void SetUp() override {
    io_err = 0;
    set_com_device(1, pty.path());
    ASSERT_EQ(com_init(1, 4, 8, 2, 0, 4800), 1) << com_init_failure();
    clear_rx_buffer();
  }
  void TearDown() override { rm_com_int(); }

  // Takes bytes until the ring reports empty.
  static Bytes take_all() {
    Bytes out;
    for (uint8_t b; (b = get_com_char()) != 0x7F;) out.push_back(b);
    return out;
  }
  // Waits until the byte most recently received is '>'.
  static bool prompt_arrives() {
    return test::eventually([] { return check_for_end_of_msg() == 1; });
  }
};

TEST_F(Serial, AnEmptyRingReadsAs7FAndHasNoPrompt) {
  EXPECT_EQ(get_com_char(), 0x7F);
  EXPECT_EQ(check_for_end_of_msg(), 0);
  EXPECT_GE(com_wait_fd(), 0);  // a quiet line is watched, not taken for a hung-up one
  // A received DEL cannot be told from an empty ring.
  pty.send(Bytes{0x7F, '>'});
  ASSERT_TRUE(prompt_arrives());
  EXPECT_EQ(get_com_char(), 0x7F);
  EXPECT_EQ(io_err, 0);
}

TEST_F(Serial, APutOnAnIdlePortGoesOutAtOnce) {
  ASSERT_EQ(put_com_char('9'), 1);
  EXPECT_EQ(pty.received(), Bytes{'9'});
}

TEST_F(Serial, The257thByteIsDroppedAndTheFirst256ComeInOrder) {
  // Every value but 0x7F, 0xFF among them (which the line discipline doubles).
  Bytes sent;
  for (int i = 0; i < 257; ++i) sent.push_back(static_cast<unsigned char>(i == 0x7F ? 0xFF : i));
  pty.send(sent);
  ASSERT_TRUE(test::eventually([] {
    check_for_end_of_msg();
    return io_err == 1;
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
  EXPECT_EQ(check_for_end_of_msg(), 1);  // taken or not, the last byte stored counts
  EXPECT_EQ(io_err, 0);
}

TEST_F(Serial, AHungUpDeviceIsNoLongerWatched) {
  pty.hang_up();
  EXPECT_EQ(get_com_char(), 0x7F);
  EXPECT_EQ(com_wait_fd(), -1);  // a pause sleeps instead of waking at once, again and again
}

TEST_F(Serial, ClearingForgetsThePromptAndKeepsIoErr) {
  pty.send(">");
  ASSERT_TRUE(prompt_arrives());
  io_err = 1;
  clear_rx_buffer();
  EXPECT_EQ(check_for_end_of_msg(), 0);
  EXPECT_EQ(get_com_char(), 0x7F);
  EXPECT_EQ(io_err, 1);
}

// A pseudo-terminal has no line errors of its own. The test turns the slave's
// error marking (PARMRK) off through the master, so that the marking sequence it
// writes (0xFF 0x00 byte, what the line discipline makes of a byte received with
// a framing or parity error) reaches the driver as it stands, and turns it back on
// once the driver has the bytes. A sequence may also be split across two reads.
TEST_F(Serial, AByteWithALineErrorIsDroppedAndSetsIoErr) {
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
    io_err = 0;
    clear_rx_buffer();
    for (const Bytes& w : c.writes) {
      pty.send(w);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      check_for_end_of_msg();
    }
    ASSERT_TRUE(prompt_arrives()) << c.name;
    Bytes got = take_all();
    EXPECT_EQ(std::string(got.begin(), got.end()), c.delivered) << c.name;
    EXPECT_EQ(io_err, c.error ? 1 : 0) << c.name;
  }
  pty.set(marking);
}

TEST_F(Serial, APutOnAFullTransmitRingIsRefusedAndChangesNothing) {
  // Nobody reads the master, so the device stops taking bytes and the ring fills.
  Bytes accepted;
  int refused = -1;
  for (int i = 0; i < 1 << 20 && refused < 0; ++i) {
    const auto b = static_cast<unsigned char>('a' + i % 26);
    if (put_com_char(b))
      accepted.push_back(b);
    else
      refused = i;
  }
  ASSERT_GE(refused, 256);
  EXPECT_EQ(put_com_char('!'), 0);
  // Reading the master lets the rest of the ring out, in order, without the refused bytes.
  Bytes got;
  ASSERT_TRUE(test::eventually([&] {
    get_com_char();
    Bytes more = pty.received(1);
    got.insert(got.end(), more.begin(), more.end());
    return got.size() >= accepted.size();
  }));
  EXPECT_EQ(got, accepted);
}

TEST_F(Serial, TheLineIsRawAtTheAskedFramingAndRestoredAtRemoval) {
  rm_com_int();
  termios before = pty.settings();
  before.c_lflag |= ECHO | ICANON;  // a cooked line, as a terminal is left
  before.c_iflag |= ICRNL | IXON;
  pty.set(before);
  // A pseudo-terminal keeps 8 data bits without parity whatever is asked, so the
  // stop bits and the rate are what can be seen here.
  struct Case {
    int data, stop, parity, baud;
    bool two_stop_bits;
    speed_t speed;
  } cases[] = {
      {8, 2, 0, 4800, true, B4800},
      {7, 1, 1, 9600, false, B9600},
      {8, 1, 2, 110, false, B110},
      {8, 2, 0, 1234, true, B4800},  // a rate outside the table
  };
  for (const Case& c : cases) {
    ASSERT_EQ(com_init(1, 4, c.data, c.stop, c.parity, c.baud), 1);
    const termios t = pty.settings();
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.two_stop_bits) << c.baud;
    EXPECT_EQ(cfgetospeed(&t), c.speed) << c.baud;
    EXPECT_TRUE(t.c_cflag & CLOCAL);
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | ICRNL));
    EXPECT_FALSE(t.c_lflag & (ECHO | ICANON | ISIG));
    EXPECT_EQ(t.c_iflag & (PARMRK | INPCK), tcflag_t{PARMRK | INPCK});
    rm_com_int();
    const termios after = pty.settings();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
  }
}

TEST_F(Serial, PortTwoIsCom2AndAnyOtherCom1) {
  rm_com_int();
  test::PtyPair second;
  set_com_device(2, second.path());
  for (int port : {2, 1, 0, 3}) {
    ASSERT_EQ(com_init(port, 3, 8, 2, 0, 4800), 1);
    put_com_char('p');
    const bool on_second = !second.received(50).empty();
    EXPECT_EQ(on_second, port == 2) << port;
    if (!on_second) pty.received(50);
    rm_com_int();
  }
}

TEST_F(Serial, ASecondOpenerIsRefusedEitherWay) {
  // Held by this driver: another opener does not get the lock.
  const int other = open(pty.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (other >= 0) {  // TIOCEXCL already refuses an opener without privileges
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    close(other);
  }
  rm_com_int();
  // Held by another program: com_init refuses and says so.
  const int holder = open(pty.path().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(com_init(1, 4, 8, 2, 0, 4800), 0);
  EXPECT_EQ(com_init_failure(), pty.path() + ": busy, held by another program");
  close(holder);
  EXPECT_EQ(com_init(1, 4, 8, 2, 0, 4800), 1);
}

TEST_F(Serial, AFailedInitNamesTheDeviceAndTheReason) {
  rm_com_int();
  test::enter_temp_dir();
  std::ofstream("plain.txt") << "not a port";
  struct Case {
    std::string path, failure;
  } cases[] = {
      {"/dev/no-such-port", "/dev/no-such-port: no such device"},
      {"plain.txt", "plain.txt: not a serial device"},
  };
  for (const Case& c : cases) {
    set_com_device(1, c.path);
    EXPECT_EQ(com_init(1, 4, 8, 2, 0, 4800), 0) << c.path;
    EXPECT_EQ(com_init_failure(), c.failure);
    EXPECT_EQ(com_wait_fd(), -1);
  }
}

TEST_F(Serial, PermissionDeniedNamesTheGroupToJoin) {
  rm_com_int();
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
    const bool refused = com_init(1, 4, 8, 2, 0, 4800) == 0;
    const bool named =
        com_init_failure() == device + ": permission denied, join the group tty and log in again";
    _exit(refused && named ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(Serial, AnEndingProgramReleasesThePortAndRestoresItsSettings) {
  rm_com_int();
  const termios before = pty.settings();
  const pid_t child = fork();
  if (child == 0) {
    if (com_init(1, 4, 8, 2, 0, 4800) != 1) _exit(2);
    std::exit(0);  // no rm_com_int: the exit handler releases the port
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(pty.settings().c_iflag, before.c_iflag);
  EXPECT_EQ(pty.settings().c_lflag, before.c_lflag);
  EXPECT_EQ(com_init(1, 4, 8, 2, 0, 4800), 1) << com_init_failure();
}

}  // namespace
