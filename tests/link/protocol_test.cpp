// The radio command protocol against radiosim on a pseudo-terminal.
#include "link/protocol.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "os/signals.h"
#include "tests/support/fake_clock.h"
#include "tests/support/pty_pair.h"
#include "tests/support/radiosim.h"

namespace {

const std::string memory =
    R"({"software_version": 91, "radio_type": 14, "items": {"3.01": [12, 34], "5": [7]}})";

// What the protocol showed, in order.
std::vector<std::string> seen;
const link_view recorder = {
    [](const char* text) { seen.push_back(std::string("message: ") + text); },
    [](link_problem what, const char* detail) {
      const char* const names[] = {"port not opened", "connection lost", "log not opened"};
      seen.push_back(std::string("problem: ") + names[static_cast<int>(what)] + " / " + detail);
    },
    [](int col) { seen.push_back("dot " + std::to_string(col)); },
    [] { seen.push_back("hide"); },
    [] { return false; },
    [] { return -1; },
};

std::vector<std::string> dots(int first, int last) {
  std::vector<std::string> d;
  for (int c = first; c <= last; ++c) d.push_back("dot " + std::to_string(c));
  return d;
}

struct Protocol : ::testing::Test {
  radio_session radio;
  void SetUp() override { seen.clear(); }
};

TEST_F(Protocol, StartUpLogsInAndReadsTheSoftwareVersion) {
  struct Case {
    int reported, stored;
  } cases[] = {{91, 1}, {5, 5}, {90, 0}, {89, 89}};
  for (const Case& c : cases) {
    seen.clear();
    test::Radiosim sim(R"({"software_version": )" + std::to_string(c.reported) +
                       R"(, "radio_type": 14, "items": {}})");
    ASSERT_EQ(radio.start(sim.device(), recorder), 1) << c.reported;
    EXPECT_EQ(radio.software().version, c.stored) << c.reported;
    EXPECT_EQ(seen, std::vector<std::string>{"hide"});
    radio.end();
    EXPECT_EQ(sim.log(), "9 -> >\n94d -> " + std::to_string(c.reported) + ">\n");
  }
}

TEST_F(Protocol, AWrongEchoOfTheLoginStillLogsIn) {
  test::Radiosim sim(memory, {"--wrong-echo", "1"});
  ASSERT_TRUE(test::open_port(radio, sim));
  EXPECT_EQ(radio.login(recorder), 1);
  EXPECT_EQ(seen, std::vector<std::string>{"hide"});  // at the first attempt: no dot
}

TEST_F(Protocol, WithoutAPromptTheLoginGivesUpAfterTenAttempts) {
  test::FakeClock clock;
  test::Radiosim sim(memory, {"--garbage", "login"});
  ASSERT_TRUE(test::open_port(radio, sim));
  EXPECT_EQ(radio.login(recorder), 0);
  EXPECT_EQ(seen, dots(10, 19));  // every echo came: no connect message
  EXPECT_GE(clock.now, 10 * (400 + 100 + 1));
  std::string log = sim.log();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 10) << log;
}

// The wait is one minute of the clock, spent blocked in a single pause to the
// deadline rather than in polls.
TEST_F(Protocol, ASilentRadioGetsNoEchoAfterAMinuteSpentInOnePause) {
  test::FakeClock clock;
  test::Radiosim sim(memory, {"--silent-after", "0"});
  ASSERT_TRUE(test::open_port(radio, sim));
  EXPECT_EQ(radio.send_char('9'), LINK_NO_ECHO);
  EXPECT_EQ(clock.pauses, 1);
  EXPECT_EQ(clock.now, wait_limit);
  // The login shows the connect message once and a dot after every attempt.
  EXPECT_EQ(radio.login(recorder), 0);
  std::vector<std::string> expected = {
      "message: Please connect the radio to the PC now, timeout is pending"};
  for (const std::string& d : dots(10, 19)) expected.push_back(d);
  EXPECT_EQ(seen, expected);
  EXPECT_GE(clock.now, wait_limit + 10 * (wait_limit + 100 + 1));
}

// Values whose text is n characters long.
std::string values_of_length(std::size_t n) {
  std::string text = "65535";
  while (text.size() + 8 <= n) text += " 65535";
  return text + " " + std::string(n - text.size() - 1, '1');
}

TEST_F(Protocol, RepliesAndTheirResults) {
  test::FakeClock clock;  // the reply without a prompt waits the full count
  test::Radiosim sim(
      memory, {"--error", "7=E16", "--error", "8=E05", "--error", "5=E22", "--garbage", "3.01"});
  ASSERT_TRUE(test::open_port(radio, sim));
  struct Case {
    const char* command;
    int16_t result;
    const char* reply;  // the session's reply afterwards, when one came
  } cases[] = {
      {"94d\r", LINK_OK, "\r\n91\r\n>"},
      {"6d\r", LINK_NOT_HELD, "\r\n{E22}\r\n>"},  // not in the memory
      {"7d\r", LINK_NOT_HELD, "\r\n{E16}\r\n>"},
      {"5d\r", LINK_NOT_HELD, "\r\n{E22}\r\n>"},  // held, but answered so
      {"8d\r", LINK_RADIO_ERROR, "\r\n{E05}\r\n>"},
      {"12c\r", LINK_RADIO_ERROR, "\r\n{E01}\r\n>"},  // a change without a read before
      {"3.01d\r", LINK_NO_PROMPT, nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(radio.send_string(c.command), 1) << c.command;
    EXPECT_EQ(radio.get_rx_data(wait_limit), c.result) << c.command;
    if (c.reply) {
      EXPECT_EQ(radio.reply(), c.reply) << c.command;
    }
  }
}

// These radios keep the line's pace, as a real one does: a reply then comes after
// its command's echoes have been taken, not in one burst with them.
TEST_F(Protocol, AByteDroppedDuringAReplyFailsItEvenWhenThePromptCame) {
  test::Radiosim sim(memory, {"--drop-byte", "3.01"}, false);
  ASSERT_TRUE(test::open_port(radio, sim));
  ASSERT_EQ(radio.send_string("3.01d\r"), 1);
  EXPECT_EQ(radio.get_rx_data(wait_limit), LINK_DROPPED);
  // The next exchange is clean again.
  ASSERT_EQ(radio.send_string("5d\r"), 1);
  EXPECT_EQ(radio.get_rx_data(wait_limit), LINK_OK);
  EXPECT_EQ(radio.reply(), "\r\n7\r\n>");
}

TEST_F(Protocol, AReplyThatFillsTheRingKeeps255BytesAndALongerOneIsDropped) {
  test::FakeClock clock;  // the prompt of the longer one is dropped: the wait runs out
  const std::string fits = values_of_length(256 - 5);  // "\r\n" values "\r\n>" = 256
  const std::string longer = values_of_length(257 - 5);
  auto list = [](const std::string& text) {
    std::string l = text;
    for (char& ch : l)
      if (ch == ' ') ch = ',';
    return "[" + l + "]";
  };
  test::Radiosim sim(R"({"software_version": 91, "radio_type": 14, "items": {"1": )" + list(fits) +
                         R"(, "2": )" + list(longer) + "}}",
                     {}, false);
  ASSERT_TRUE(test::open_port(radio, sim));
  ASSERT_EQ(radio.send_string("1d\r"), 1);
  EXPECT_EQ(radio.get_rx_data(wait_limit), LINK_OK);
  EXPECT_EQ(radio.reply(), "\r\n" + fits + "\r\n");  // 255 bytes: the prompt did not fit
  ASSERT_EQ(radio.send_string("2d\r"), 1);
  EXPECT_EQ(radio.get_rx_data(wait_limit), LINK_DROPPED);  // the receive ring overflowed
  EXPECT_GE(clock.now, wait_limit);
}

// A stray DEL or NUL in a reply neither cuts it short nor hides the error marker
// after it.
TEST_F(Protocol, AReplyIsStoredAndJudgedWholeWhateverBytesItHolds) {
  test::PtyPair pty;
  ASSERT_TRUE(radio.port().open(pty.path(), radio_line)) << radio.port().failure();
  using namespace std::string_literals;
  struct Case {
    std::string reply;
    int16_t result;
  } cases[] = {
      {"\r\n12\x7f"
       "34\r\n>"s,
       LINK_OK},
      {"\r\n\x7f{E22}\r\n>"s, LINK_NOT_HELD},
      {"\r\n\0{E16}\r\n>"s, LINK_NOT_HELD},
      {"\r\n5\0{E05}\r\n>"s, LINK_RADIO_ERROR},
  };
  for (const Case& c : cases) {
    radio.port().clear_received();
    pty.send(c.reply);
    EXPECT_EQ(radio.get_rx_data(wait_limit), c.result) << c.reply;
    EXPECT_EQ(radio.reply(), c.reply);
  }
}

// After a damaged exchange the radio is back at its prompt: the next command is
// answered as if nothing had happened, and the radio never saw a half command run
// into it.
TEST_F(Protocol, ADamagedExchangeFailsAloneAndTheNextOneIsClean) {
  const struct {
    std::vector<std::string> fault;
    int16_t result;
    const char* radio_saw;  // the command log up to the next command
  } cases[] = {
      // The damaged byte comes with the echo of the carriage return.
      {{"--drop-byte", "3.01"}, LINK_DROPPED, "3.01d -> 12 34> line error\n"},
      // A carriage return ends the half command.
      {{"--wrong-echo", "2"}, LINK_WRONG_ECHO, "3. -> {E01}>\n"},
      // The carriage return's echo is wrong: the reply is waited out.
      {{"--wrong-echo", "6"}, LINK_WRONG_ECHO, "3.01d -> 12 34>\n"},
      // Noise and no prompt: a carriage return brings the prompt.
      {{"--garbage", "3.01"}, LINK_NO_PROMPT, " -> >\n"},
  };
  for (const auto& c : cases) {
    test::FakeClock clock;  // the reply without a prompt waits the full minute
    test::Radiosim sim(memory, c.fault);
    ASSERT_TRUE(test::open_port(radio, sim));
    const link_reply damaged = radio.exchange("3.01d\r");
    EXPECT_EQ(damaged.result, c.result) << c.fault[0];
    EXPECT_EQ(damaged.text, "") << c.fault[0];  // no reply to parse
    const link_reply next = radio.exchange("5d\r");
    EXPECT_EQ(next.result, LINK_OK) << c.fault[0];
    EXPECT_EQ(next.text, "\r\n7\r\n>") << c.fault[0];
    radio.end();
    sim.stop();
    const std::string log = sim.log();
    const std::string tail = std::string(c.radio_saw) + "5d -> 7>\n";
    EXPECT_EQ(log.substr(log.size() - std::min(log.size(), tail.size())), tail) << log;
  }
}

// Whatever byte of a command, a read or a change, loses its echo or gets a wrong
// one, the radio holds nothing of it afterwards: the next command line it sees is
// exactly the next command, never the rest of the damaged one run into it (the
// radio holds item 81, so "8" and "1d" run together would be answered).
TEST_F(Protocol, AnEchoFaultAtAnyByteLeavesTheNextCommandWhole) {
  const std::string memory_81 =
      R"({"software_version": 91, "radio_type": 14,
          "items": {"86.20": [7, 16250, 0], "81": [99], "1": [60]}})";
  const struct {
    std::string before;   // sent whole first
    std::string damaged;  // the command a fault hits
    std::string answer;   // the radio's answer to the whole of it, as its log shows it
  } commands[] = {
      {"", "86.20d\r", "7 16250 0>"},
      {"86.20d\r", "7 1 2c\r", ">"},
  };
  for (const auto& c : commands) {
    for (const char* fault : {"--drop-echo", "--wrong-echo"}) {
      for (std::size_t k = 1; k <= c.damaged.size(); ++k) {
        SCOPED_TRACE(testing::Message() << c.damaged.substr(0, c.damaged.size() - 1) << ": "
                                        << fault << " at byte " << k);
        test::FakeClock clock;  // a missing echo waits the full minute
        test::Radiosim sim(memory_81, {fault, std::to_string(c.before.size() + k)});
        ASSERT_TRUE(test::open_port(radio, sim));
        if (!c.before.empty()) {
          ASSERT_EQ(radio.exchange(c.before.c_str()).result, LINK_OK);
        }
        const link_reply first = radio.exchange(c.damaged.c_str());
        // Only a carriage return without its echo lets the reply through: its
        // first byte stands in for the echo.
        const bool reply_through = k == c.damaged.size() && fault == std::string("--drop-echo");
        EXPECT_EQ(first.result == LINK_OK, reply_through);
        const link_reply next = radio.exchange("1d\r");
        EXPECT_EQ(next.result, LINK_OK);
        EXPECT_EQ(next.text, "\r\n60\r\n>");
        radio.end();
        sim.stop();
        // The radio's last two lines: what it held of the damaged command, ended
        // by the carriage return, and the next command alone.
        const std::string whole = c.damaged.substr(0, c.damaged.size() - 1);
        const std::string held = whole.substr(0, std::min(k, whole.size()));
        const std::string tail =
            held + " -> " + (held == whole ? c.answer : "{E01}>") + "\n1d -> 60>\n";
        const std::string log = sim.log();
        EXPECT_EQ(log.substr(log.size() - std::min(log.size(), tail.size())), tail) << log;
      }
    }
  }
}

// A waiting port blocks in the kernel: over a second of waiting for an echo that
// never comes it is hardly woken and takes well under 0.2 % of a core.
TEST_F(Protocol, AWaitingPortTakesNoProcessorTime) {
  test::Radiosim sim(memory, {"--silent-after", "0"});
  const pid_t waiter = fork();
  if (waiter == 0) {
    if (!test::open_port(radio, sim)) _exit(2);
    radio.send_char('9');
    _exit(0);
  }
  ASSERT_GT(waiter, 0);
  // Context switches of the waiter, and its processor time in nanoseconds.
  const auto sample = [waiter](long& switches, long long& cpu_ns) {
    std::ifstream status("/proc/" + std::to_string(waiter) + "/status");
    switches = 0;
    for (std::string line; std::getline(status, line);)
      if (line.find("ctxt_switches:") != std::string::npos)
        switches += std::stol(line.substr(line.find(':') + 1));
    std::ifstream("/proc/" + std::to_string(waiter) + "/schedstat") >> cpu_ns;
  };
  usleep(300000);  // into the wait
  long switches_before = 0, switches_after = 0;
  long long cpu_before = 0, cpu_after = 0;
  sample(switches_before, cpu_before);
  usleep(1000000);
  sample(switches_after, cpu_after);
  kill(waiter, SIGKILL);
  waitpid(waiter, nullptr, 0);
  EXPECT_LE(switches_after - switches_before, 3);
  EXPECT_LT(cpu_after - cpu_before, 2000000);  // 0.2 % of one second
}

// Each byte sent is one write, and a read comes only after the wait for a byte,
// so that an exchange costs about the system calls of its bytes on the line: two
// reads more, which look for stale input before the command. The radio answers at
// the line's pace, one byte at a time.
TEST_F(Protocol, AnExchangeMakesNoReadThatFindsNothing) {
  test::Radiosim sim(memory, {}, false);
  ASSERT_TRUE(test::open_port(radio, sim));
  // This thread's read and write system calls so far.
  const auto calls = [] {
    std::ifstream io("/proc/thread-self/io");
    long total = 0;
    for (std::string key; io >> key;) {
      long value = 0;
      io >> value;
      if (key == "syscr:" || key == "syscw:") total += value;
    }
    return total;
  };
  const long first = calls();
  const long looking = calls() - first;  // what a look at the count itself costs
  for (const char* command : {"3.01d\r", "5d\r", "94d\r"}) {
    const uint32_t received = radio.port().received();
    const long before = calls();
    ASSERT_EQ(radio.exchange(command).result, LINK_OK) << command;
    const long made = calls() - before - looking;
    const long line_bytes = long(std::strlen(command) + radio.port().received() - received);
    EXPECT_LE(made, line_bytes + 2) << command;
  }
}

TEST_F(Protocol, ACommandWithAFailedEchoIsNotSentOn) {
  test::Radiosim sim(memory, {"--wrong-echo", "2"});
  ASSERT_TRUE(test::open_port(radio, sim));
  EXPECT_EQ(radio.send_string("3.01d\r"), 0);
  EXPECT_EQ(radio.send_char('x'), LINK_OK);  // the radio echoes again
  EXPECT_EQ(sim.log(), "");                  // the command line was never ended
}

TEST_F(Protocol, AFailedPortInstallationNamesTheDevice) {
  EXPECT_EQ(radio.start("/dev/no-such-radio-port", recorder), 0);
  EXPECT_EQ(seen, std::vector<std::string>{
                      "problem: port not opened / /dev/no-such-radio-port: no such device"});
}

TEST_F(Protocol, AnEndingSignalStopsEveryWaitAtOnce) {
  test::FakeClock clock;
  test::Radiosim sim(memory, {"--silent-after", "0"});
  ASSERT_TRUE(test::open_port(radio, sim));
  os::request_end(SIGTERM);
  EXPECT_EQ(radio.send_char('9'), LINK_ENDED);
  EXPECT_EQ(radio.get_rx_data(wait_limit), LINK_ENDED);
  EXPECT_EQ(radio.login(recorder), 0);
  EXPECT_EQ(clock.pauses, 0);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
