// A replaced clock for tests of long waits, in place while the object lives: a pause that finds
// no input advances the clock by its full length at once; one that finds input only on its other
// descriptor (a key waiting) ends at once and advances it not at all.
//
// So that a real radio (radiosim) on the other side still has time to answer, a pause that
// watches a descriptor first waits up to real_wait_ms of real time for input; a silent line
// then costs only that much real time per wait, however long the wait.
#pragma once

#include <poll.h>

#include <algorithm>
#include <cstdint>

#include "os/clock.h"

namespace test {

struct FakeClock {
  static inline int64_t now = 0;
  static inline long pauses = 0;  // pauses that found no input
  static constexpr int real_wait_ms = 50;

  FakeClock() {
    now = 0;
    pauses = 0;
    os::replace_clock({[] { return now; }, pause});
  }
  ~FakeClock() { os::restore_clock(); }

  static bool pause(int fd, int ms, int also_fd) {
    pollfd p[2] = {{fd, POLLIN, 0}, {also_fd, POLLIN, 0}};
    if ((fd >= 0 || also_fd >= 0) && poll(p, 2, std::min(ms, real_wait_ms)) > 0) {
      if (p[0].revents & POLLIN) return true;
      if (p[1].revents & POLLIN) return false;
    }
    ++pauses;
    now += ms;
    return false;
  }
};

}  // namespace test
