// The signals that end the program: SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
// SIGUSR2 and SIGALRM. Their handler only records the signal; the program sees it
// between steps, where restoring the terminal and releasing devices is safe, and
// ends there with status 128 + the signal's number. Every long wait (keyboard,
// serial line) looks at end_signal() at least every few milliseconds.
//
// SIGPIPE and SIGXFSZ are ignored: a write to a pipe nobody reads or past the
// file size limit then fails (EPIPE, EFBIG) and is reported like a full disk.
//
// A fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) runs
// the restore function given, then ends the process by that signal.
#pragma once

#include <poll.h>

namespace os {

// Installs the recording handler (with SA_RESTART) for the ending signals and
// ignores SIGPIPE and SIGXFSZ.
void catch_end_signals();
// The ending signal received, or 0 when none has come.
int end_signal();
// Records an end as if signal sig had arrived (a hang-up seen on the terminal).
void request_end(int sig);
// poll(2) once, as poll_ready (os/io.h) does, except that no ending signal slips
// past it: 0 at once when one has come already, and one that arrives while it
// waits ends the wait.
int poll_unless_ended(pollfd* fds, nfds_t count, int timeout_ms);
// The exit status that tells an end by signal sig.
constexpr int signal_status(int sig) { return 128 + sig; }

// Makes every fatal signal call restore first. restore may use only
// async-signal-safe calls (write, tcsetattr).
void on_fatal_signal(void (*restore)());

}  // namespace os
