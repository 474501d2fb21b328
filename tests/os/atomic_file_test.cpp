// Replacing a file whole: limits, interrupted saves, modes and links.
#include "os/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/signals.h"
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

}  // namespace
