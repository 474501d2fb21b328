// radioprog reaches radiosim through the port its settings name, in a real
// terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "link/message_log.h"
#include "tests/e2e/tmux.h"
#include "tests/support/program.h"
#include "tests/support/pty_pair.h"
#include "tests/support/radiosim.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace radio_tests {

const std::string build = RP_BUILD_DIR;
const std::string memory = R"({"software_version": 93, "radio_type": 14, "items": {}})";

// Puts things named like the message logs in the folder, as an earlier program
// or another user might have: a file of each name, a link to a file and a pipe
// (which would hang a program that opened it).
void leave_logs(const std::string& dir) {
  for (const char* name : file_name) std::ofstream(dir + "/" + name) << "x\n";
  std::ofstream(dir + "/victim") << "x\n";
  std::filesystem::remove(dir + "/rx_comp.txt");
  std::filesystem::create_symlink(dir + "/victim", dir + "/rx_comp.txt");
  std::filesystem::remove(dir + "/rx_warn.txt");
  mkfifo((dir + "/rx_warn.txt").c_str(), 0600);
}

// Whether what leave_logs put there is all still there, untouched.
bool logs_left_alone(const std::string& dir) {
  for (const char* name :
       {"rx_conv.txt", "rx_comp.txt", "tx_conv.txt", "tx_errs.txt", "tx_warn.txt", "victim"})
    if (test::read_text(dir + "/" + name) != "x\n") return false;
  return std::filesystem::is_fifo(dir + "/rx_warn.txt");
}

// A folder for the program's own logs; empty again once it has ended.
std::string runtime_folder(const std::string& dir) {
  const std::string runtime = dir + "/runtime";
  std::filesystem::create_directory(runtime);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  return runtime;
}

// A technician's round: read the radio and take all of it, change a value on a
// page, program it back; the radio then holds the change, and at the end no log
// of its own is left, nothing of the same names in its folder was touched, and the
// port is free.
TEST(Radio, ReadChangeAndProgramARadio) {
  std::string dir = test::enter_temp_dir();
  test::Radiosim sim(test::sample_radio_text(), {"--link", dir + "/radio"});
  test::write_settings("", dir + "/radio");
  leave_logs(dir);
  const std::string runtime = runtime_folder(dir);
  e2e::Terminal term(build + "/radioprog", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << term.screen();
  term.keys("Right Enter");  // Radio: read radio
  ASSERT_TRUE(term.wait_for("<Port selection>")) << term.screen();
  term.keys("Enter");                                              // COM PORT #1
  ASSERT_TRUE(term.wait_for("Item Descriptor")) << term.screen();  // radio against defaults
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for("< Radio Data Set Selection >")) << term.screen();
  term.keys("Down Down Down Down Enter");  // All
  ASSERT_TRUE(term.wait_for("Radio data replaced ALL screen data")) << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for("Successfully read radio data")) << term.screen();
  term.keys("Right Enter");  // Edit: the first page, Unit Identities
  ASSERT_TRUE(term.wait_for("Own Individual Number")) << term.screen();
  EXPECT_NE(term.screen().find("345"), std::string::npos) << term.screen();  // as read
  term.keys("F3 4 5 6 F10");
  ASSERT_TRUE(term.wait_for("UNIT    - Identity")) << term.screen();
  term.keys("Left");  // the Radio pull-down
  ASSERT_TRUE(term.wait_for(" program radio ")) << term.screen();
  term.keys("Down Enter");  // program radio, on the port already chosen
  ASSERT_TRUE(term.wait_for("successfully programmed the radio")) << term.screen();
  EXPECT_EQ(term.screen().find("<Port selection>"), std::string::npos);
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for("EXITED:0")) << term.screen();
  EXPECT_TRUE(test::port_released(sim.device()));
  sim.stop();
  // 456 in fleet 2001 is ident 258.
  EXPECT_EQ(test::memory_of(sim.memory()).items.at("2"), std::vector<int32_t>{258});
  EXPECT_TRUE(std::filesystem::is_empty(runtime));
  EXPECT_TRUE(logs_left_alone(dir));
}

// ESC pressed in the terminal while a read goes on at the line's pace ends it
// after the item in hand: the run says so and nothing else, the port is released,
// and the program goes on.
TEST(Radio, EscInTheTerminalCancelsARead) {
  std::string dir = test::enter_temp_dir();
  std::ifstream sample(RP_SOURCE_DIR "/tools/sample_radio.json");
  const std::string radio((std::istreambuf_iterator<char>(sample)), {});
  test::Radiosim sim(radio, {"--link", dir + "/radio"}, false);
  test::write_settings("", dir + "/radio");
  runtime_folder(dir);
  const auto commands = [&sim] {
    const std::string log = sim.log();
    return std::count(log.begin(), log.end(), '\n');
  };
  e2e::Terminal term(build + "/radioprog", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << term.screen();
  term.keys("Right Enter");  // Radio: read radio
  ASSERT_TRUE(term.wait_for("<Port selection>")) << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(test::eventually([&] { return commands() >= 10; }, 10000)) << term.screen();
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for("Radio operation cancelled")) << term.screen();
  const auto sent = commands();
  EXPECT_LT(sent, 100) << sim.log();  // of the 151 a whole read sends
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for(" program radio ")) << term.screen();  // the menu, no further message
  EXPECT_EQ(term.screen().find("Terminated communication"), std::string::npos) << term.screen();
  EXPECT_EQ(commands(), sent);
  EXPECT_TRUE(test::port_released(sim.device()));
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for("EXITED:0")) << term.screen();
}

// ESC in the terminal while the login waits on a silent radio ends it at once,
// not when the attempt's minute is out.
TEST(Radio, EscInTheTerminalEndsTheLoginAtOnce) {
  std::string dir = test::enter_temp_dir();
  test::Radiosim sim(memory, {"--link", dir + "/radio", "--silent-after", "0"});
  test::write_settings("", dir + "/radio");
  runtime_folder(dir);
  e2e::Terminal term(build + "/radioprog", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << term.screen();
  term.keys("Right Enter");
  ASSERT_TRUE(term.wait_for("<Port selection>")) << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(test::eventually([&] { return !test::port_released(sim.device()); }, 10000));
  term.keys("Escape");
  // Within the ten seconds wait_for gives, far inside the attempt's minute.
  ASSERT_TRUE(term.wait_for("Radio operation cancelled")) << term.screen();
  EXPECT_EQ(term.screen().find("Please connect"), std::string::npos) << term.screen();
  EXPECT_TRUE(test::port_released(sim.device()));
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for(" program radio ")) << term.screen();
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for("EXITED:0")) << term.screen();
}

TEST(Radio, ASignalWhileWaitingOnTheRadioEndsTheProgramCleanly) {
  for (const char* how : {"TERM", "ctrl-c"}) {
    std::string dir = test::enter_temp_dir();
    test::Radiosim sim(memory, {"--link", dir + "/radio", "--silent-after", "0"});
    test::write_settings("", dir + "/radio");
    leave_logs(dir);
    const std::string runtime = runtime_folder(dir);
    e2e::Terminal term(build + "/radioprog", dir);
    ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << term.screen();
    term.keys("Right Enter");
    ASSERT_TRUE(term.wait_for("<Port selection>")) << term.screen();
    term.keys("Enter");
    // The login now waits a minute for the echo, holding the port.
    ASSERT_TRUE(test::eventually([&] { return !test::port_released(sim.device()); }, 10000)) << how;
    term.end_by(how);
    EXPECT_TRUE(term.wait_for(how == std::string("TERM") ? "EXITED:143" : "EXITED:130"))
        << how << term.screen();
    EXPECT_EQ(term.screen().find(" save all "), std::string::npos) << how << term.screen();
    EXPECT_TRUE(std::filesystem::is_empty(runtime)) << how;
    EXPECT_TRUE(logs_left_alone(dir)) << how;
    EXPECT_TRUE(test::port_released(sim.device())) << how;
  }
}

}  // namespace radio_tests
