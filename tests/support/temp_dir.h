// Runs a test in a fresh empty directory of its own.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test {

inline std::string enter_temp_dir() {
  char tmpl[] = "/tmp/rptest.XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir || chdir(dir) != 0) std::abort();
  return dir;
}

}  // namespace test
