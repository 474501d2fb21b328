#include "link/message_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/other_user.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string file_text(const std::string& name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string log_file(int slot) { return message_folder() + "/" + file_name[slot]; }

class MessageLog : public ::testing::Test {
 protected:
  std::string dir, runtime;
  void SetUp() override {
    dir = test::enter_temp_dir();
    runtime = dir + "/runtime";
    fs::create_directory(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  message_logs logs;
  void TearDown() override {
    logs.close_all();
    remove_message_files();
  }
};

TEST_F(MessageLog, ItemLinesRightAlignTheNameAndNeverCutIt) {
  ASSERT_TRUE(logs.open(LOG_RX_CONV));
  logs.name(LOG_RX_CONV, "Own Individual Number");
  logs.name(LOG_RX_CONV, nullptr);  // an item without a name: never logged
  logs.name(LOG_RX_CONV, "A prompt that is longer than thirty-five characters");
  logs.close_all();
  EXPECT_EQ(file_text(log_file(LOG_RX_CONV)),
            "               Own Individual Number\n"
            " A prompt that is longer than thirty-five characters\n");
}

TEST_F(MessageLog, EachOpeningStartsTheLogEmpty) {
  ASSERT_TRUE(logs.open(LOG_TX_WARN));
  logs.name(LOG_TX_WARN, "Call Queue size");
  ASSERT_TRUE(logs.open(LOG_TX_WARN));
  logs.close_all();
  EXPECT_EQ(file_text(log_file(LOG_TX_WARN)), "");
  for (int slot = 0; slot < LOG_SLOTS; ++slot) EXPECT_EQ(logs.log(slot), nullptr);
}

TEST_F(MessageLog, AnOwnersLogsAreClosedWithItAndOthersStayOpen) {
  ASSERT_TRUE(logs.open(LOG_TX_VERIFY));
  {
    message_logs run;
    ASSERT_TRUE(run.open(LOG_RX_WARN));
    run.line(LOG_RX_WARN, "Call Queue size");
  }
  EXPECT_EQ(file_text(log_file(LOG_RX_WARN)), "Call Queue size\n");
  logs.line(LOG_TX_VERIFY, "still open");
  logs.close_all();
  EXPECT_EQ(file_text(log_file(LOG_TX_VERIFY)), "still open\n");
}

TEST_F(MessageLog, SlotsOutsideTheSevenFail) {
  EXPECT_FALSE(logs.open(-1));
  EXPECT_FALSE(logs.open(LOG_SLOTS));
  logs.name(LOG_SLOTS, "x");  // ignored, not a crash
  EXPECT_EQ(logs.log(LOG_SLOTS), nullptr);
}

TEST_F(MessageLog, TheLogsLiveInAPrivateFolderThatGoesWithThem) {
  const std::string foreign = dir + "/foreign";
  fs::create_directory(foreign);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(foreign.c_str(), test::nobody_uid, test::nobody_gid), 0);
  }
  const struct {
    const char *runtime, *tmpdir;
    std::string base;
  } cases[] = {
      {runtime.c_str(), "/nowhere", runtime},
      {nullptr, dir.c_str(), dir},
      {nullptr, nullptr, "/tmp"},
      {"/nowhere", nullptr, "/tmp"},
      // Another user's folder: they could swap the private folder for a link.
      {foreign.c_str(), dir.c_str(), geteuid() == 0 ? dir : foreign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    c.runtime ? setenv("XDG_RUNTIME_DIR", c.runtime, 1) : unsetenv("XDG_RUNTIME_DIR");
    c.tmpdir ? setenv("TMPDIR", c.tmpdir, 1) : unsetenv("TMPDIR");
    for (int slot = 0; slot < LOG_SLOTS; ++slot) ASSERT_TRUE(logs.open(slot));
    const std::string folder = message_folder();
    EXPECT_EQ(fs::path(folder).parent_path(), c.base);
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
    ASSERT_EQ(lstat(log_file(LOG_RX_COMP).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    logs.close_all();
    remove_message_files();
    EXPECT_FALSE(fs::exists(folder));
  }
}

TEST_F(MessageLog, WhatIsNamedLikeTheLogsInTheCurrentFolderIsLeftAlone) {
  SKIP_UNLESS_ROOT();
  // Another user's links, a hard link, a pipe and a folder, in a sticky folder.
  const std::string shared = test::sticky_folder();
  ASSERT_EQ(chdir(shared.c_str()), 0);
  std::ofstream("../secret") << "root's own";
  ASSERT_EQ(chmod("../secret", 0600), 0);
  ASSERT_EQ(link("../secret", "tx_conv.txt"), 0);
  ASSERT_EQ(test::as_nobody("ln -s ../secret rx_comp.txt && ln -s ../new rx_conv.txt && "
                            "mkfifo rx_warn.txt && mkdir tx_errs.txt && echo x > tx_warn.txt"),
            0);
  for (int slot = 0; slot < LOG_SLOTS; ++slot) {
    ASSERT_TRUE(logs.open(slot)) << file_name[slot];
    logs.name(slot, "Call Queue size");
  }
  logs.close_all();
  EXPECT_NE(file_text(log_file(LOG_RX_COMP)), "");
  remove_message_files();
  EXPECT_EQ(file_text("../secret"), "root's own");
  EXPECT_FALSE(fs::exists("../new"));
  EXPECT_TRUE(fs::is_symlink("rx_comp.txt"));
  EXPECT_TRUE(fs::is_symlink("rx_conv.txt"));
  EXPECT_TRUE(fs::is_fifo("rx_warn.txt"));
  EXPECT_TRUE(fs::is_directory("tx_errs.txt"));
  EXPECT_EQ(file_text("tx_warn.txt"), "x\n");
  EXPECT_EQ(fs::hard_link_count("tx_conv.txt"), 2u);
}

TEST_F(MessageLog, TwoProgramsInOneFolderKeepTheirOwn) {
  int go[2], done[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  if (child == 0) {
    // The second program: its logs, then it ends while the first one's are open.
    char c;
    if (read(go[0], &c, 1) != 1 || !logs.open(LOG_RX_CONV)) _exit(1);
    remove_message_files();
    _exit(write(done[1], "x", 1) == 1 ? 0 : 1);
  }
  ASSERT_TRUE(logs.open(LOG_RX_CONV));
  logs.name(LOG_RX_CONV, "Own Individual Number");
  char c;
  ASSERT_EQ(write(go[1], "x", 1), 1);
  ASSERT_EQ(read(done[0], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
  logs.close_all();
  EXPECT_EQ(file_text(log_file(LOG_RX_CONV)), "               Own Individual Number\n");
}

TEST_F(MessageLog, AStartRemovesOnlyTheUsersOwnFoldersWhoseLockIsFree) {
  // Folders as a killed program leaves them, and others that must stay.
  std::ofstream("victim") << "kept";
  const auto left = [&](const std::string& name) {
    const std::string folder = runtime + "/radioprog-logs." + name;
    fs::create_directory(folder);
    std::ofstream(folder + "/lock");
    std::ofstream(folder + "/rx_conv.txt") << "old";
    fs::create_symlink(dir + "/victim", folder + "/rx_comp.txt");
    return folder;
  };
  const std::string dead = left("AAAAAA"), live = left("BBBBBB"), foreign = left("CCCCCC");
  const int held = open((live + "/lock").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(foreign.c_str(), test::nobody_uid, test::nobody_gid), 0);
  }
  const std::string elsewhere = left("DDDDDD");  // reached through a link: not followed
  fs::rename(elsewhere, dir + "/elsewhere");
  fs::create_symlink(dir + "/elsewhere", elsewhere);

  ASSERT_TRUE(logs.open(LOG_RX_CONV));
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_EQ(file_text(dir + "/victim"), "kept");
  EXPECT_TRUE(fs::exists(live + "/rx_conv.txt"));
  if (geteuid() == 0) {
    EXPECT_TRUE(fs::exists(foreign + "/rx_conv.txt"));
  }
  EXPECT_TRUE(fs::exists(dir + "/elsewhere/rx_conv.txt"));
  close(held);
}

}  // namespace
