// The DOS shell, run on a real /bin/sh through the headless screen.
#include "shell/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "kit/headless.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "os/private_folder.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_dir.h"

namespace {

const char failed[] = "Error during DOS access, try again";
const char title[] = "< DOS Window - Type EXIT to quit >";
const char under_dos[] = "You have control under DOS - Type EXIT when finished";

class DosShell : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<kit::Headless>();
    script = h.get();
    kit::set_backend(std::move(h));
    setup_windows();
    // Distinct colours, so the snapshots show which attribute each part got.
    tblattr(18, 0x1B);
    tblattr(19, 0x1E);
    tblattr(20, 0x17);
  }
  kit::Headless* script = nullptr;
};

// The row of the DOS window's interior (screen rows 3 to 18) that starts with
// text at column 1, or -1.
int interior_row_with(const kit::Grid& g, const std::string& text) {
  for (int r = 3; r <= 18; ++r)
    if (kit::screen_at(g, r, 1, static_cast<int>(text.size())) == text) return r;
  return -1;
}

std::string blank_screen() {
  std::string s;
  for (int r = 0; r < kit::screen_rows; ++r) s += std::string(kit::screen_cols, ' ') + '\n';
  return s;
}

TEST_F(DosShell, ShowsTheShellInTheWindowAndLeavesTheScreenAsBefore) {
  setenv("SHELL", "/bin/sh", 1);
  // The quotes keep the echoed command line from matching the output.
  script->type("echo \"hello-from\"-shell\r").wait_for("hello-from-shell").snap().type("exit\r");
  call_dos();

  ASSERT_EQ(script->snaps().size(), 1u);
  const kit::Grid& g = script->snaps()[0];
  int row = interior_row_with(g, "hello-from-shell");
  ASSERT_GE(row, 3) << kit::screen_text(g);
  EXPECT_EQ(kit::attr_at(g, row, 1), 0x17);
  EXPECT_NE(kit::screen_line(g, 2).find(title), std::string::npos) << kit::screen_text(g);
  EXPECT_EQ(kit::attr_at(g, 2, 40), 0x1E);
  EXPECT_EQ(kit::screen_at(g, 2, 0, 1), "\xDA");
  EXPECT_EQ(kit::screen_at(g, 19, 79, 1), "\xD9");
  EXPECT_EQ(kit::attr_at(g, 19, 79), 0x1B);
  EXPECT_TRUE(kit::screen_has(g, under_dos));

  EXPECT_TRUE(script->script_done());
  EXPECT_EQ(kit::screen_text(kit::screen()), blank_screen());
}

// The window says "Type EXIT to quit": EXIT ends the shell as exit does, and
// whatever status the user's last command left is no failure.
TEST_F(DosShell, ExitInCapitalsEndsTheShellLikeExit) {
  for (const char* shell : {"/bin/sh", "/bin/bash"}) {
    SCOPED_TRACE(shell);
    setenv("SHELL", shell, 1);
    kit::Headless& keys = *script;
    keys.type("echo \"ready\"-now\r").wait_for("ready-now").type("false\rEXIT\r");
    call_dos();
    EXPECT_TRUE(keys.script_done());
    EXPECT_EQ(kit::screen_text(kit::screen()), blank_screen());
  }
}

// The start-up file that gives EXIT is made in the program's own folder, never
// in a $TMPDIR that is missing or that another user owns (who could put a file
// of their own in its place): EXIT works, and nothing is made in $TMPDIR.
TEST_F(DosShell, TheStartFileIsMadeInTheProgramsOwnFolderNotInTmpdir) {
  test::enter_temp_dir();
  for (const std::string& tmpdir : test::unsafe_tmpdirs())
    for (const char* shell : {"/bin/sh", "/bin/bash"}) {
      SCOPED_TRACE(tmpdir + " " + shell);
      setenv("TMPDIR", tmpdir.c_str(), 1);
      setenv("SHELL", shell, 1);
      script->type("[ -z \"$(ls -A nobodys)\" ] && echo \"nothing\"-there\r")
          .wait_for("nothing-there")
          .type("EXIT\r");
      call_dos();
      EXPECT_TRUE(script->script_done());
      EXPECT_EQ(kit::screen_text(kit::screen()), blank_screen());
      ASSERT_FALSE(os::scratch_folder().path().empty());  // made there, and removed
      for (const char* start_file : {"/bashrc", "/env.sh"})
        EXPECT_FALSE(std::filesystem::exists(os::scratch_folder().path() + start_file));
    }
  unsetenv("TMPDIR");
}

TEST_F(DosShell, WithoutShellSetRunsBinSh) {
  unsetenv("SHELL");
  script->type("echo $0-ran\r").wait_for("/bin/sh-ran").type("exit\r");
  call_dos();
  EXPECT_TRUE(script->script_done());
  EXPECT_EQ(kit::screen_text(kit::screen()), blank_screen());
}

struct Failure {
  const char* name;
  const char* shell;
  const char* keys;
  friend void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }
};

class DosShellFailure : public DosShell, public ::testing::WithParamInterface<Failure> {};

TEST_P(DosShellFailure, ShowsTheErrorThenRemovesTheWindow) {
  setenv("SHELL", GetParam().shell, 1);
  script->type(GetParam().keys).wait_for(failed).snap().key(key::enter);
  call_dos();

  ASSERT_EQ(script->snaps().size(), 1u);
  const kit::Grid& g = script->snaps()[0];
  EXPECT_TRUE(kit::screen_has(g, failed));
  EXPECT_TRUE(kit::screen_has(g, title));  // still there while the message waits
  EXPECT_TRUE(script->script_done());
  EXPECT_EQ(kit::screen_text(kit::screen()), blank_screen());
}

INSTANTIATE_TEST_SUITE_P(Cases, DosShellFailure,
                         ::testing::Values(Failure{"ShellMissing", "/nonexistent/sh", ""},
                                           Failure{"KilledBySignal", "/bin/sh", "kill -9 $$\r"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DosShell, FlushTypeAheadDiscardsKeysThroughTheBackEnd) {
  flush_type_ahead_buffer();
  EXPECT_EQ(script->flushes(), 1);
}

}  // namespace
