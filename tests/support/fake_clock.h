// A replaced clock for tests of long waits, in place while the object lives: a pause advances the
// clock by its full length at once, unless the descriptor it watches already has input.
//
// So that a real radio (radiosim) on the other side still has time to answer,
// the first pauses after each input (and at the start) also wait up to 1 ms of
// real time for input; a silent line then costs only those few real
// milliseconds, however long the wait counts.
#pragma once

#include <poll.h>

#include <cstdint>

#include "os/clock.h"

namespace test {

struct FakeClock {
  static inline int64_t now = 0;
  static inline long pauses = 0;  // pauses that found no input
  static inline int grace = 0;    // real pauses left before the clock runs free
  static constexpr int grace_pauses = 50;

  FakeClock() {
    now = 0;
    pauses = 0;
    grace = grace_pauses;
    os::replace_clock({[] { return now; }, pause});
  }
  ~FakeClock() { os::restore_clock(); }

  static bool pause(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    const bool input = fd >= 0 && poll(&p, 1, grace > 0 ? 1 : 0) > 0 && (p.revents & POLLIN);
    if (input) {
      grace = grace_pauses;
      return true;
    }
    if (grace > 0) --grace;
    ++pauses;
    now += ms;
    return false;
  }
};

}  // namespace test
