// radioprog reaches radiosim through the port its settings name, in a real
// terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "link/message_log.h"
#include "tests/e2e/tmux.h"
#include "tests/support/pty_pair.h"
#include "tests/support/radiosim.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string build = RP_BUILD_DIR;
const std::string memory = R"({"software_version": 93, "radio_type": 14, "items": {}})";

// Leaves the six message logs in the folder, as an earlier run would have.
void leave_logs(const std::string& dir) {
  for (const char* name : file_name) std::ofstream(dir + "/" + name) << "x\n";
}

bool any_log(const std::string& dir) {
  for (const char* name : file_name)
    if (std::filesystem::exists(dir + "/" + name)) return true;
  return false;
}

TEST(Radio, BothMenuCodesLogInAndReadTheVersionAndTheLogsGoAtTheEnd) {
  std::string dir = test::enter_temp_dir();
  test::Radiosim sim(memory, {"--link", dir + "/radio"});
  test::write_settings("", dir + "/radio");
  leave_logs(dir);
  e2e::Terminal term(build + "/radioprog", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << term.screen();
  term.keys("Right Enter");  // Radio: read radio
  ASSERT_TRUE(term.wait_for("<Port selection>")) << term.screen();
  term.keys("Enter");  // COM PORT #1
  ASSERT_TRUE(term.wait_for("Terminated communication with radio due to problem/error"))
      << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for(" program radio ")) << term.screen();
  term.keys("Down Enter");  // Radio: program radio, on the port already chosen
  ASSERT_TRUE(term.wait_for("Terminated communication with radio due to problem/error"))
      << term.screen();
  EXPECT_EQ(term.screen().find("<Port selection>"), std::string::npos);
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for(" program radio ")) << term.screen();
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for("EXITED:0")) << term.screen();
  EXPECT_EQ(sim.log(), "9 -> >\n94d -> 93>\n9 -> >\n94d -> 93>\n");
  EXPECT_FALSE(any_log(dir));
  EXPECT_TRUE(test::port_released(sim.device()));
}

TEST(Radio, ASignalWhileWaitingOnTheRadioEndsTheProgramCleanly) {
  for (const char* how : {"TERM", "ctrl-c"}) {
    std::string dir = test::enter_temp_dir();
    test::Radiosim sim(memory, {"--link", dir + "/radio", "--silent-after", "0"});
    test::write_settings("", dir + "/radio");
    leave_logs(dir);
    e2e::Terminal term(build + "/radioprog", dir);
    ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << term.screen();
    term.keys("Right Enter");
    ASSERT_TRUE(term.wait_for("<Port selection>")) << term.screen();
    term.keys("Enter");
    // The login now waits a minute for the echo, holding the port.
    ASSERT_TRUE(test::eventually([&] { return !test::port_released(sim.device()); }, 10000)) << how;
    term.end_by(how);
    EXPECT_TRUE(term.wait_for("EXITED:0")) << how << term.screen();
    EXPECT_EQ(term.screen().find(" save all "), std::string::npos) << how << term.screen();
    EXPECT_FALSE(any_log(dir)) << how;
    EXPECT_TRUE(test::port_released(sim.device())) << how;
  }
}

}  // namespace
