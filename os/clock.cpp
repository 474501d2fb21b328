#include "os/clock.h"

#include <poll.h>
#include <time.h>

#include "os/signals.h"

namespace os {
namespace {

int64_t real_now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

bool real_pause(int fd, int ms, int also_fd) {
  pollfd in[2] = {{fd, POLLIN, 0}, {also_fd, POLLIN, 0}};  // poll skips a negative one
  return poll_unless_ended(in, 2, ms) > 0 && (in[0].revents & POLLIN) != 0;
}

constexpr clock_source real_clock{real_now_ms, real_pause};
clock_source current = real_clock;

std::time_t real_wall_time() { return std::time(nullptr); }
std::time_t (*current_wall_time)() = real_wall_time;

}  // namespace

int64_t now_ms() { return current.now_ms(); }
bool pause(int fd, int ms, int also_fd) { return current.pause(fd, ms, also_fd); }

void replace_clock(clock_source source) {
  current.now_ms = source.now_ms ? source.now_ms : real_clock.now_ms;
  current.pause = source.pause ? source.pause : real_clock.pause;
}

void restore_clock() { current = real_clock; }

std::time_t wall_time() { return current_wall_time(); }

void replace_wall_time(std::time_t (*source)()) {
  current_wall_time = source ? source : real_wall_time;
}

}  // namespace os
