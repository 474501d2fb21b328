// Reading what a program wrote to a terminal or pipe, from its other end.
#pragma once

#include <poll.h>

#include <string>

#include "os/io.h"

namespace test {

// Reads from fd until text has appeared, or (for an empty text) until nothing
// more comes within wait_ms.
inline std::string read_until(int fd, const std::string& text, int wait_ms = 100) {
  std::string seen;
  char buf[512];
  while (text.empty() || seen.find(text) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (os::poll_ready(&p, 1, text.empty() ? wait_ms : 5000) <= 0) break;
    const ssize_t n = os::read_some(fd, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
  }
  return seen;
}

}  // namespace test
