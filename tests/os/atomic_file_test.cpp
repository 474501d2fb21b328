// Replacing a file whole: limits, interrupted saves, modes and links.
#include "os/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/signals.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Saves 4000 bytes under a 1000-byte file size limit; exits 0 when the write
// failed with the system's reason and left nothing behind.
[[noreturn]] void save_under_limit() {
  os::catch_end_signals();
  const rlimit limit{1000, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &limit);
  const std::vector<unsigned char> bytes(4000, 'x');
  const os::write_outcome saved = os::write_file_atomic("big.dat", bytes);
  const bool told =
      saved.at == os::write_outcome::not_written && saved.cause == std::strerror(EFBIG);
  std::exit(told && fs::is_empty(".") ? 0 : 1);
}

// Under a file size limit the write fails as on a full disk, instead of SIGXFSZ
// ending the program with its temporary file left.
TEST(AtomicFile, AFileSizeLimitIsAFailedWriteNotAnEnd) {
  test::enter_temp_dir();
  EXPECT_EXIT(save_under_limit(), ::testing::ExitedWithCode(0), "");
}

std::vector<unsigned char> bytes_of(const char* text) { return {text, text + std::strlen(text)}; }

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A process number that no process has: a child that has been waited for.
pid_t gone_pid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// A save killed between sync and rename leaves its temporary file; the next save
// of the same file removes it, but not one a running process is writing, nor one
// of another file.
TEST(AtomicFile, ASaveRemovesTheTemporaryFilesOfInterruptedSaves) {
  test::enter_temp_dir();
  const std::string stale = ".old.dat.rp-save." + std::to_string(gone_pid());
  const std::string running = ".old.dat.rp-save." + std::to_string(getppid());
  const std::string other = ".other.dat.rp-save." + std::to_string(gone_pid());
  for (const std::string& name : {stale, running, other}) std::ofstream(name) << "partial";

  ASSERT_TRUE(os::write_file_atomic("old.dat", bytes_of("new")));
  EXPECT_EQ(contents("old.dat"), "new");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3);
}

// A link that names no file yet stays a link; the file it names is created.
TEST(AtomicFile, ASaveThroughADanglingLinkCreatesTheFileItNames) {
  test::enter_temp_dir();
  fs::create_directory("real");
  fs::create_symlink("real/new.dat", "data.dat");
  fs::create_symlink("../data.dat", "real/second.dat");  // a chain, relative to each link

  ASSERT_TRUE(os::write_file_atomic("real/second.dat", bytes_of("saved")));
  EXPECT_TRUE(fs::is_symlink("data.dat"));
  EXPECT_TRUE(fs::is_symlink("real/second.dat"));
  EXPECT_EQ(contents("real/new.dat"), "saved");
}

TEST(AtomicFile, ALoopOfLinksIsRefusedWithItsReason) {
  test::enter_temp_dir();
  fs::create_symlink("b", "a");
  fs::create_symlink("a", "b");
  const os::write_outcome saved = os::write_file_atomic("a", bytes_of("x"));
  EXPECT_EQ(saved.at, os::write_outcome::not_opened);
  EXPECT_EQ(saved.cause, std::strerror(ELOOP));
  EXPECT_TRUE(fs::is_symlink("a"));
}

// Links are followed as the kernel's fs.protected_symlinks rule lets the user
// follow them: in a sticky folder that all may write, only the user's own links
// and those of the folder's owner. Both writers go by it.
TEST(AtomicFile, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  SKIP_UNLESS_ROOT();
  test::enter_temp_dir();
  const std::string shared = test::sticky_folder();
  fs::create_directory("nobodys");
  ASSERT_EQ(chown("nobodys", test::nobody_uid, test::nobody_gid), 0);
  ASSERT_EQ(chmod("nobodys", 01777), 0);
  fs::create_directory("plain");
  ASSERT_EQ(chown("plain", test::nobody_uid, test::nobody_gid), 0);
  const struct {
    std::string folder;
    bool nobodys_link, followed;
  } cases[] = {
      {shared, true, false},    // the attack: refused
      {shared, false, true},    // root's own link
      {"nobodys", true, true},  // the folder's owner's link
      {"plain", true, true},    // a folder that is not shared
  };
  using writer = bool (*)(const std::string&);
  const writer writers[] = {
      [](const std::string& path) { return bool(os::write_file_atomic(path, bytes_of("new"))); },
      [](const std::string& path) {
        std::string reason;
        const int fd = os::open_to_append(path, reason);
        const bool written = fd >= 0 && write(fd, "new", 3) == 3;
        if (fd >= 0) close(fd);
        return written;
      },
  };
  for (const auto& c : cases)
    for (writer write : writers) {
      SCOPED_TRACE(c.folder + (c.nobodys_link ? " nobody's link" : " root's link"));
      std::ofstream("secret") << "root's own";
      ASSERT_EQ(chmod("secret", 0600), 0);
      const std::string link = c.folder + "/out.dat";
      fs::remove(link);
      fs::create_symlink(fs::absolute("secret"), link);
      if (c.nobodys_link) {
        ASSERT_EQ(lchown(link.c_str(), test::nobody_uid, test::nobody_gid), 0);
      }
      EXPECT_EQ(write(link), c.followed);
      EXPECT_EQ(contents("secret") != "root's own", c.followed);
      EXPECT_TRUE(fs::is_symlink(link));
    }
  // Made by nobody: to the file, and to its folder on the way to a new file.
  std::ofstream("secret") << "root's own";
  fs::remove(shared + "/out.dat");
  ASSERT_EQ(test::as_nobody("ln -s ../secret " + shared + "/out.dat && ln -s .. " + shared + "/up"),
            0);
  for (const std::string& path : {shared + "/out.dat", shared + "/up/new.dat"}) {
    const os::write_outcome saved = os::write_file_atomic(path, bytes_of("new"));
    EXPECT_EQ(saved.at, os::write_outcome::not_opened) << path;
    EXPECT_EQ(saved.cause, "another user's link in a shared sticky folder") << path;
  }
  EXPECT_EQ(contents("secret"), "root's own");
  EXPECT_FALSE(fs::exists("new.dat"));
}

// A child process that nobody runs, spinning until it is killed with this object
// (or its parent ends): it swaps the names a and b in folder for ever.
class swapper {
 public:
  swapper(const std::string& folder, const char* a, const char* b) : pid_(fork()) {
    if (pid_ != 0) return;
    if (setgid(test::nobody_gid) != 0 || setuid(test::nobody_uid) != 0 ||
        prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() == 1)
      _exit(1);
    const int dir = open(folder.c_str(), O_PATH | O_DIRECTORY);
    while (renameat2(dir, a, dir, b, RENAME_EXCHANGE) == 0) {
    }
    _exit(1);
  }
  ~swapper() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  swapper(const swapper&) = delete;
  swapper& operator=(const swapper&) = delete;

 private:
  pid_t pid_;
};

// nobody swaps a folder of theirs in a shared folder with a link to a folder of
// root's alone, back and forth as fast as it can, while root saves into it: each
// save lands in nobody's folder or is refused, and never reaches root's.
TEST(AtomicFile, AFolderSwappedForALinkDuringASaveIsNeverWrittenThrough) {
  SKIP_UNLESS_ROOT();
  test::enter_temp_dir();
  const std::string shared = test::sticky_folder();
  fs::create_directory("roots");
  ASSERT_EQ(chmod("roots", 0700), 0);
  ASSERT_EQ(test::as_nobody("mkdir " + shared + "/d && ln -s " + fs::absolute("roots").string() +
                            " " + shared + "/link"),
            0);
  int landed = 0, link_refused = 0;
  {
    const swapper nobody(shared, "d", "link");
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; (i < 2000 || !landed || !link_refused) &&
                    std::chrono::steady_clock::now() - start < std::chrono::seconds(10);
         ++i) {
      const os::write_outcome saved = os::write_file_atomic(shared + "/d/out.dat", bytes_of("x"));
      // A name that changed between two looks at it may also fail otherwise.
      if (saved) ++landed;
      if (saved.cause == "another user's link in a shared sticky folder") ++link_refused;
    }
  }
  EXPECT_TRUE(fs::is_empty("roots"));
  EXPECT_GT(landed, 0);
  EXPECT_GT(link_refused, 0);
}

// Saving over another user's file leaves it theirs, with its group and mode.
TEST(AtomicFile, AFileReplacedKeepsItsOwnerGroupAndMode) {
  SKIP_UNLESS_ROOT();
  test::enter_temp_dir();
  const std::string shared = test::sticky_folder();
  ASSERT_EQ(test::as_nobody("umask 077 && echo old > " + shared + "/theirs.dat"), 0);
  ASSERT_TRUE(os::write_file_atomic(shared + "/theirs.dat", bytes_of("new")));
  struct stat st {};
  ASSERT_EQ(stat((shared + "/theirs.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, test::nobody_uid);
  EXPECT_EQ(st.st_gid, test::nobody_gid);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(contents(shared + "/theirs.dat"), "new");
}

}  // namespace
