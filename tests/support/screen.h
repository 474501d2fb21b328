// Helpers for tests that drive the screen through the headless back end.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "kit/headless.h"
#include "kit/window.h"

namespace test {

// Thrown by vexit in tests instead of ending the process.
struct Exited {
  int status;
};

// Installs a headless back end and makes vexit throw Exited; returns the back end
// for scripting.
inline kit::Headless& headless(bool colour = true) {
  auto h = std::make_unique<kit::Headless>(colour);
  kit::Headless& ref = *h;
  kit::set_backend(std::move(h));
  set_exit_hook([](int status) { throw Exited{status}; });
  return ref;
}

// Runs the test in a fresh empty directory of its own.
inline std::string enter_temp_dir() {
  char tmpl[] = "/tmp/rptest.XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir || chdir(dir) != 0) std::abort();
  return dir;
}

}  // namespace test
