// The program's sense of time: a monotonic clock in milliseconds, a pause that
// ends early when a descriptor becomes readable, and the calendar time. Tests
// replace them, so that waits of a minute pass in an instant and dated output has
// a date they know.
#pragma once

#include <cstdint>
#include <ctime>

namespace os {

struct clock_source {
  int64_t (*now_ms)();
  // Waits up to ms milliseconds, less when fd or also_fd (each if not negative)
  // has input or has hung up, or an ending signal (os/signals.h) comes or has
  // come; true when fd has input.
  bool (*pause)(int fd, int ms, int also_fd);
};

int64_t now_ms();
bool pause(int fd, int ms, int also_fd = -1);

// Replaces the clock; a null member keeps the real one. restore_clock puts the
// real clock back.
void replace_clock(clock_source source);
void restore_clock();

// The calendar time, time(2) unless replaced; a null source puts time(2) back.
std::time_t wall_time();
void replace_wall_time(std::time_t (*source)());

}  // namespace os
