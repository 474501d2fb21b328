#include "os/signals.h"

#include <poll.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace os {
namespace {

volatile std::sig_atomic_t received = 0;
void (*restore_fn)() = nullptr;

void on_end_signal(int sig) { received = sig; }

// The disposition is back to the default on entry (SA_RESETHAND), so raising the
// signal again, or returning to the faulting instruction, ends the process by it.
void on_fatal(int sig) {
  if (restore_fn) restore_fn();
  raise(sig);
}

constexpr int end_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int ignored_signals[] = {SIGPIPE, SIGXFSZ};
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

void install(const int* first, const int* last, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  for (const int* s = first; s != last; ++s) sigaction(*s, &sa, nullptr);
}

}  // namespace

void catch_end_signals() {
  install(std::begin(end_signals), std::end(end_signals), on_end_signal, SA_RESTART);
  install(std::begin(ignored_signals), std::end(ignored_signals), SIG_IGN, 0);
}

int end_signal() { return received; }

void request_end(int sig) { received = sig; }

// The ending signals stay blocked from the look at the flag until ppoll takes the
// old mask, so one that comes in between is delivered inside the wait and ends it.
int poll_unless_ended(pollfd* fds, nfds_t count, int timeout_ms) {
  sigset_t ending, old;
  sigemptyset(&ending);
  for (const int s : end_signals) sigaddset(&ending, s);
  sigprocmask(SIG_BLOCK, &ending, &old);
  int ready = 0;
  if (!received) {
    const timespec limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    ready = ppoll(fds, count, timeout_ms < 0 ? nullptr : &limit, &old);
    if (ready < 0 && errno == EINTR) ready = 0;
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return ready;
}

void on_fatal_signal(void (*restore)()) {
  restore_fn = restore;
  install(std::begin(fatal_signals), std::end(fatal_signals), on_fatal, SA_RESETHAND | SA_NODEFER);
}

}  // namespace os
