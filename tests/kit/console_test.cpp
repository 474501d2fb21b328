// Child programs on a pseudo-terminal, shown in a window through the headless screen.
#include "kit/console.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "kit/headless.h"
#include "kit/keys.h"
#include "kit/window.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace console_tests {

// A headless screen that also records the raw key mode; its beep can take the
// time a terminal's does.
struct Recorder : kit::Headless {
  std::vector<bool> raw_modes;
  int beep_ms = 0;
  void raw_keys(bool on) override { raw_modes.push_back(on); }
  void beep() override {
    Headless::beep();
    std::this_thread::sleep_for(std::chrono::milliseconds(beep_ms));
  }
};

int open_fds() {
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  while (readdir(d)) ++n;
  closedir(d);
  return n;
}

class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = std::make_unique<Recorder>();
    script = r.get();
    kit::set_backend(std::move(r));
    vdelete(vcreat(1, 1, 1, 0), 0);  // the program colours can be set once a window was made
    tblattr(20, 0x17);
    w = vcreat(4, 40, 20, 0);
    vlocate(w, 10, 5);
    visible(w, 1, 1);
    ASSERT_EQ(vredir(1, w), 0);
  }
  // Runs a shell command line in the window.
  int sh(const char* command) {
    const char* const argv[] = {"/bin/sh", "-c", command, nullptr};
    return vsystem(argv);
  }
  Recorder* script = nullptr;
  int w = 0;
};

TEST_F(Console, ShowsOutputInTheWindowInCodePage437) {
  // A, a box line, R in reverse video, a CJK character (none in code page 437).
  EXPECT_EQ(sh("printf 'A\\342\\224\\200\\033[7mR\\033[0m\\344\\270\\255|'"), 0);
  EXPECT_EQ(kit::row_text(w, 0).substr(0, 6), "A\xC4R? |");
  const kit::Grid& g = kit::screen();
  EXPECT_EQ(kit::screen_at(g, 10, 5, 3), "A\xC4R");
  EXPECT_EQ(kit::attr_at(g, 10, 5), 0x17);
  EXPECT_EQ(kit::attr_at(g, 10, 7), 0x71);
  EXPECT_EQ(kit::attr_at(g, 10, 8), 0x17);
}

TEST_F(Console, SoundsTheChildsBell) {
  EXPECT_EQ(sh("printf 'a\\007b'"), 0);
  EXPECT_EQ(script->beeps(), 1);
  EXPECT_EQ(kit::row_text(w, 0).substr(0, 3), "ab ");
}

// Random bytes hold a bell in every 256; sounded one by one at a terminal's pace
// they kept the output loop from ever coming back to the keys. A child flooding
// its terminal without end still gets them: Ctrl-C stops it.
TEST_F(Console, CtrlCStopsAChildThatFloodsItsOutput) {
  script->beep_ms = 1;
  script->key(3);
  const char* const argv[] = {"cat", "/dev/urandom", nullptr};
  EXPECT_LT(vsystem(argv), 0);  // ended by the signal
  EXPECT_TRUE(script->script_done());
}

TEST_F(Console, ABurstOfBellsSoundsOnce) {
  EXPECT_EQ(sh("printf '\\007%.0s' $(seq 500)"), 0);
  EXPECT_EQ(script->beeps(), 1);
}

TEST_F(Console, TheChildsTerminalHasIutf8WhenTheLocaleIsUtf8) {
  const char* before = setlocale(LC_ALL, nullptr);
  const std::string saved = before ? before : "C";
  for (const char* locale : {"C.UTF-8", "C"}) {
    ASSERT_NE(setlocale(LC_ALL, locale), nullptr);
    EXPECT_EQ(sh("stty -a | grep -o -- '-\\?iutf8'"), 0);
    EXPECT_EQ(kit::row_text(w, 0).substr(0, 7), std::string(locale) == "C" ? "-iutf8 " : "iutf8  ")
        << locale;
  }
  setlocale(LC_ALL, saved.c_str());
}

TEST_F(Console, GivesTheChildATerminalOfTheWindowsSize) {
  EXPECT_EQ(sh("echo $(stty size) $TERM"), 0);
  EXPECT_EQ(kit::row_text(w, 0).substr(0, 12), "4 40 xterm  ");
}

TEST_F(Console, LaterOutputScrollsAndOverwrites) {
  EXPECT_EQ(sh("for i in 1 2 3 4 5 6; do echo line$i; done; printf 'ab\\rX'"), 0);
  EXPECT_EQ(kit::row_text(w, 0).substr(0, 6), "line4 ");
  EXPECT_EQ(kit::row_text(w, 2).substr(0, 6), "line6 ");
  EXPECT_EQ(kit::row_text(w, 3).substr(0, 3), "Xb ");
}

TEST_F(Console, ForwardsKeysAsATerminalEncodesThem) {
  script->wait_for("ready")
      .key(key::f(1))
      .key(key::up)
      .key(key::enter)
      .key(3)  // Ctrl-C reaches the child as a byte
      .key(key::backspace)
      .key(0x82)  // e acute in code page 437
      .key(key::ctrl_enter);
  EXPECT_EQ(sh("stty raw -echo; echo ready; dd bs=1 count=12 2>/dev/null | od -An -tx1"), 0);
  EXPECT_TRUE(script->script_done());
  std::string shown = kit::row_text(w, 1) + kit::row_text(w, 2);
  EXPECT_NE(shown.find("1b 4f 50 1b 5b 41 0d 03 7f c3 a9 0a"), std::string::npos) << shown;
  EXPECT_EQ(script->raw_modes, (std::vector<bool>{true, false}));
}

TEST_F(Console, KeepsTheProgramsOwnFilesFromTheChild) {
  int fd = open("/dev/null", O_RDONLY);  // open across exec
  ASSERT_GE(fd, 3);
  std::string check = "[ -e /proc/self/fd/" + std::to_string(fd) + " ] && echo held || echo free";
  EXPECT_EQ(sh(check.c_str()), 0);
  EXPECT_EQ(kit::row_text(w, 0).substr(0, 5), "free ");
  close(fd);
}

struct Status {
  const char* name;
  const char* program;
  const char* command;
  int expect;  // the exit status, or -1 for any negative error
  friend void PrintTo(const Status& c, std::ostream* os) { *os << c.name; }
};

class ConsoleStatus : public Console, public ::testing::WithParamInterface<Status> {};

TEST_P(ConsoleStatus, ReturnsTheChildsStatusAndLeavesNothingBehind) {
  int fds = open_fds();
  const char* const argv[] = {GetParam().program, "-c", GetParam().command, nullptr};
  int status = vsystem(argv);
  if (GetParam().expect < 0)
    EXPECT_LT(status, 0);
  else
    EXPECT_EQ(status, GetParam().expect);
  EXPECT_EQ(open_fds(), fds);
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child left, not even a zombie
  EXPECT_EQ(errno, ECHILD);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleStatus,
    ::testing::Values(Status{"Zero", "/bin/sh", "true", 0}, Status{"Five", "/bin/sh", "exit 5", 5},
                      Status{"KilledBySignal", "/bin/sh", "kill -9 $$", -1},
                      // 127 from a shell means its last command was
                      // not found; a program that cannot start is
                      // an error of its own.
                      Status{"NotFound", "/nonexistent/sh", "", -1},
                      Status{"LastCommandNotFound", "/bin/sh", "/nonexistent/cmd", 127}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Console, NeedsATargetWindow) {
  EXPECT_EQ(vredir(1, w + 100), KIT_EBADWIN);
  EXPECT_EQ(vredir(0, w), 0);
  EXPECT_LT(sh("true"), 0);
  vredir(1, w);
  vdelete(w, 0);
  EXPECT_LT(sh("true"), 0);
  EXPECT_TRUE(script->raw_modes.empty());
}

TEST_F(Console, EndsTheChildWhenTheKeySourceGivesUp) {
  script->idle_limit(std::chrono::milliseconds(200)).wait_for("never shown");
  EXPECT_THROW(sh("sleep 60"), kit::ScriptEnded);
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(script->raw_modes, (std::vector<bool>{true, false}));
}

}  // namespace console_tests
