// Helpers for tests that drive the screen through the headless back end.
#pragma once

#include <memory>

#include "kit/headless.h"
#include "kit/window.h"
#include "tests/support/temp_dir.h"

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

}  // namespace test
