// Runs a test in a fresh empty directory of its own, whose data/ folder is the
// XDG_DATA_HOME of the test and of every program it runs, so that the service
// record of a run lands there and never in a user's own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test {

inline std::string enter_temp_dir() {
  char tmpl[] = "/tmp/rptest.XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir || chdir(dir) != 0) std::abort();
  setenv("XDG_DATA_HOME", (std::string(dir) + "/data").c_str(), 1);
  return dir;
}

}  // namespace test
