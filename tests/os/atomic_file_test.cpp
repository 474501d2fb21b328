// Replacing a file whole: limits, interrupted saves, modes and links.
#include "os/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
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

}  // namespace
