#include "os/signals.h"

#include <csignal>

namespace os {
namespace {

volatile std::sig_atomic_t received = 0;

void on_end_signal(int sig) { received = sig; }

constexpr int end_signals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void catch_end_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_end_signal;
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  for (int s : end_signals) sigaction(s, &sa, nullptr);
}

int end_signal() { return received; }

void request_end(int sig) { received = sig; }

}  // namespace os
