// radioprog and colourset run whole in a real 80 x 25 terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/e2e/tmux.h"
#include "tests/support/other_user.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace whole_run_tests {

const std::string build = RP_BUILD_DIR;

TEST(WholeRun, RadioprogShowsTheMenuAndEscEnterEndsIt) {
  std::string dir = test::enter_temp_dir();
  test::write_settings();
  e2e::Terminal term(build + "/radioprog", dir);
  ASSERT_TRUE(term.wait_for("Password:")) << term.screen();
  EXPECT_NE(term.screen().find("Version  2.07"), std::string::npos);
  term.keys("engineer");
  ASSERT_TRUE(term.wait_for("Password: ********")) << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(term.wait_for(" save all ")) << term.screen();
  EXPECT_NE(term.screen().find("Disk    Radio    Edit    Print    Utility    Quit"),
            std::string::npos);
  EXPECT_NE(term.screen().find("┌"), std::string::npos);  // the pull-down's frame
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  EXPECT_TRUE(term.wait_for("EXITED:0")) << term.screen();
}

// Every signal that ends radioprog gives the terminal back first (the pane shows
// the shell's screen again) and says in the exit status what ended it: 128 + the
// signal's number, or, for a fatal signal, death by that signal itself.
TEST(WholeRun, SignalsEndTheProgramAndRestoreTheTerminal) {
  const struct {
    const char* how;
    const char* status;
  } cases[] = {
      {"ctrl-c", "EXITED:130"}, {"TERM", "EXITED:143"}, {"HUP", "EXITED:129"},
      {"QUIT", "EXITED:131"},   {"USR1", "EXITED:138"}, {"USR2", "EXITED:140"},
      {"ALRM", "EXITED:142"},   {"ABRT", "EXITED:134"}, {"SEGV", "EXITED:139"},
  };
  for (const auto& c : cases) {
    std::string dir = test::enter_temp_dir();
    test::write_settings();
    e2e::Terminal term(build + "/radioprog", dir);
    ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << c.how << term.screen();
    term.end_by(c.how);
    EXPECT_TRUE(term.wait_for(c.status)) << c.how << term.screen();
    EXPECT_EQ(term.screen().find(" save all "), std::string::npos) << c.how << term.screen();
  }
}

// The question asked before leaving with unsaved changes does not hold up Ctrl-C
// or a hang-up: they end the program at once.
TEST(WholeRun, SignalsEndTheProgramAtTheQuitQuestion) {
  const struct {
    const char* how;
    const char* status;
  } cases[] = {{"ctrl-c", "EXITED:130"}, {"HUP", "EXITED:129"}};
  for (const auto& c : cases) {
    std::string dir = test::enter_temp_dir();
    test::write_settings();
    e2e::Terminal term(build + "/radioprog", dir);
    ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << c.how << term.screen();
    term.keys("Right Right Enter");  // Edit: Unit Identities
    ASSERT_TRUE(term.wait_for("F10 entry complete")) << c.how << term.screen();
    term.keys("F3 2 5 0 F10");
    ASSERT_TRUE(term.wait_for(" UNIT    - Identity ")) << c.how << term.screen();
    term.keys("Escape");
    ASSERT_TRUE(term.wait_for(" return to DOS ")) << c.how << term.screen();
    term.keys("Enter");
    ASSERT_TRUE(term.wait_for("Quit anyway? (Y/N)")) << c.how << term.screen();
    term.end_by(c.how);
    EXPECT_TRUE(term.wait_for(c.status)) << c.how << term.screen();
  }
}

// A pipe nobody reads no longer ends the program: the write fails instead.
TEST(WholeRun, SigpipeDoesNotEndTheProgram) {
  std::string dir = test::enter_temp_dir();
  test::write_settings();
  e2e::Terminal term(build + "/radioprog", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << term.screen();
  term.signal("PIPE");
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  EXPECT_TRUE(term.wait_for("EXITED:0")) << term.screen();
}

// The screen program reads the settings file --config names, and no other.
TEST(WholeRun, TheScreenProgramReadsTheFileConfigNames) {
  std::string dir = test::enter_temp_dir();
  std::filesystem::create_directory("bench");
  test::write_settings();
  std::filesystem::rename("radioprog.conf", "bench/radioprog.conf");
  e2e::Terminal term(build + "/radioprog' --config 'bench/radioprog.conf", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << term.screen();
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  EXPECT_TRUE(term.wait_for("EXITED:0")) << term.screen();
}

TEST(WholeRun, AWrongPasswordEndsWithStatusOne) {
  std::string dir = test::enter_temp_dir();
  test::write_settings();
  e2e::Terminal term(build + "/radioprog", dir);
  ASSERT_TRUE(term.wait_for("Password:")) << term.screen();
  term.keys("wrong");
  term.keys("Enter");
  EXPECT_TRUE(term.wait_for("EXITED:1")) << term.screen();
}

TEST(WholeRun, ATooSmallTerminalGetsAMessage) {
  std::string dir = test::enter_temp_dir();
  test::write_settings();
  e2e::Terminal term(build + "/radioprog", dir, 60, 20);
  EXPECT_TRUE(term.wait_for("80 x 25")) << term.screen();
  EXPECT_EQ(term.screen().find(" save all "), std::string::npos);
}

// The screen program and the commands that need the settings end alike: one
// line, status 1.
TEST(WholeRun, ASettingsFaultIsOneLineOnStderrBeforeTheScreenIsTaken) {
  std::string dir = test::enter_temp_dir();
  // No terminal at all: the fault is told before one is needed.
  for (const char* args : {"", " read --port com1 -o x.dat"}) {
    std::string out = e2e::run_command("cd '" + dir + "' && XDG_CONFIG_HOME='" + dir + "' '" +
                                       build + "/radioprog'" + args +
                                       " 2>&1 >/dev/null </dev/null; echo status:$?");
    EXPECT_EQ(out, "radioprog: no radioprog.conf in " + dir + ", " + dir + "/radioprog or " +
                       system_settings_folder + "\nstatus:1\n")
        << args;
  }
}

// Another user plants a settings file with the real hashes and a printer target
// of their own where root starts radioprog: it is refused before anything runs.
TEST(WholeRun, ASettingsFilePlantedByAnotherUserIsRefusedAndNothingRuns) {
  SKIP_UNLESS_ROOT();
  test::enter_temp_dir();
  const std::string shared = test::sticky_folder();
  std::ofstream(shared + "/evil") << "#!/bin/sh\ntouch " << shared << "/ran\n";
  std::filesystem::permissions(shared + "/evil", std::filesystem::perms(0755));
  ASSERT_EQ(chdir(shared.c_str()), 0);
  test::write_settings(shared + "/evil");
  ASSERT_EQ(chown("radioprog.conf", test::nobody_uid, test::nobody_gid), 0);
  // Found in the current folder, or named with --config.
  for (const std::string args : {"", " --config shared/radioprog.conf"}) {
    const std::string folder = args.empty() ? shared : shared + "/..";
    const std::string out = e2e::run_command("cd '" + folder + "' && '" + build + "/radioprog'" +
                                             args + " 2>&1 >/dev/null </dev/null; echo status:$?");
    EXPECT_EQ(out, "radioprog: " + shared +
                       "/radioprog.conf: not used, since another user could change it: it "
                       "belongs to nobody\nstatus:1\n")
        << args;
  }
  EXPECT_FALSE(std::filesystem::exists(shared + "/ran"));
}

TEST(WholeRun, ColoursetF10WritesTheDefaultColours) {
  std::string dir = test::enter_temp_dir();
  e2e::Terminal term(build + "/colourset", dir);
  ASSERT_TRUE(term.wait_for("Exit and save changes")) << term.screen();
  term.keys("F10");
  ASSERT_TRUE(term.wait_for("EXITED:0")) << term.screen();
  std::ifstream in(dir + "/VARN.CNF", std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<unsigned char> expected = {0x0F, 0, 0x0F, 0, 0x0F, 0, 0x0F, 0,
                                         0x0F, 0, 0x0F, 0, 0x70, 0, 0x0F, 0};
  EXPECT_EQ(bytes, expected);
}

}  // namespace whole_run_tests
