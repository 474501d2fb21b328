// Command-line runs that end early: a radio whose device hangs up, and a main
// process that is killed while its per-port children work.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program.h"
#include "tests/support/radiosim.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

const std::string sample_radio = test::read_text(RP_SOURCE_DIR "/tools/sample_radio.json");
const std::string password = std::string(test::low_password) + "\n";

// Waits until the radio has answered lines command lines (false after 30 s).
bool answered(const test::Radiosim& sim, long lines) {
  for (int i = 0; i < 3000; ++i) {
    const std::string log = sim.log();
    if (std::count(log.begin(), log.end(), '\n') >= lines) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

// The processes whose parent is pid.
std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  while (dirent* e = proc ? readdir(proc) : nullptr) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string text;
    if (!std::getline(stat, text) || text.rfind(')') == std::string::npos) continue;
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    char state;
    pid_t parent = 0;
    if (rest >> state >> parent && parent == pid) found.push_back(std::stoi(e->d_name));
  }
  if (proc) closedir(proc);
  return found;
}

// Waits up to 30 s for a child of this process to end: its wait status, or -1.
int reap(pid_t pid) {
  for (int i = 0; i < 3000; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(10ms);
  }
  kill(pid, SIGKILL);
  return -1;
}

struct Ending : ::testing::Test {
  void SetUp() override {
    test::enter_temp_dir();
    test::write_settings();
  }
};

// The radio's far end goes away in the middle of a read (as when the adapter is
// pulled): the read ends at once, says so, and writes no file.
TEST_F(Ending, AHangUpEndsTheReadAtOnceAndWritesNothing) {
  test::Radiosim sim(sample_radio, {}, false);  // at the line's pace: the read takes a while
  const pid_t run = test::start_program(RP_BUILD_DIR "/radioprog",
                                        {"read", "--port", sim.device(), "-o", "x.dat"}, password);
  ASSERT_TRUE(answered(sim, 10));
  kill(sim.pid(), SIGKILL);
  const test::run_result r = test::finish_program(run);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("radioprog: " + sim.device() + ": Radio connection lost: " + sim.device() + ": "),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("could not be read"), std::string::npos) << r.err;
  EXPECT_FALSE(std::ifstream("x.dat").good());
}

// The main process is killed: each per-port child ends as after any ending
// signal (its own exit status, its scratch folder removed), and no data file
// comes afterwards.
TEST_F(Ending, AKilledParentLeavesNoChildAndNoFile) {
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);  // the orphaned children come to this test
  mkdir("scratch", 0700);
  setenv("TMPDIR", (std::filesystem::current_path() / "scratch").c_str(), 1);
  test::Radiosim one(sample_radio, {}, false), two(sample_radio, {}, false);
  const pid_t run = test::start_program(
      RP_BUILD_DIR "/radioprog",
      {"read", "--port", one.device(), "--port", two.device(), "-o", "radio-%p.dat"}, password);
  ASSERT_TRUE(answered(one, 10) && answered(two, 10));
  const std::vector<pid_t> children = children_of(run);
  ASSERT_EQ(children.size(), 2u);
  kill(run, SIGKILL);
  test::finish_program(run);
  for (const pid_t child : children) {
    const int status = reap(child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  }
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    files += entry.path().extension() == ".dat";
  EXPECT_EQ(files, 0);
  EXPECT_TRUE(std::filesystem::is_empty("scratch"));
}

}  // namespace
