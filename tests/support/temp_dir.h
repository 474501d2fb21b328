// Runs a test in a fresh empty directory of its own, whose data/ folder is the
// XDG_DATA_HOME of the test and of every program it runs, so that the service
// record of a run lands there and never in a user's own. The folder goes when the
// test's process ends (not when a child it forked ends), so runs leave no litter.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace test {

namespace temp_dir {
inline std::vector<std::string> made;
inline pid_t maker = 0;

inline void remove_made() {
  if (getpid() != maker || chdir("/") != 0) return;
  std::error_code ignored;  // what a test made unremovable stays behind
  for (const std::string& dir : made) std::filesystem::remove_all(dir, ignored);
}
}  // namespace temp_dir

inline std::string enter_temp_dir() {
  char tmpl[] = "/tmp/rptest.XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir || chdir(dir) != 0) std::abort();
  setenv("XDG_DATA_HOME", (std::string(dir) + "/data").c_str(), 1);
  if (temp_dir::made.empty()) {
    temp_dir::maker = getpid();
    std::atexit(temp_dir::remove_made);
  }
  temp_dir::made.push_back(dir);
  return dir;
}

}  // namespace test
