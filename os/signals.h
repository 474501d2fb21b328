// The signals that end the program (SIGINT, SIGTERM, SIGHUP). Their handler only
// records the signal; the program sees it between steps, where restoring the
// terminal and releasing devices is safe, and ends there. Every long wait
// (keyboard, serial line) looks at end_signal() at least every few milliseconds.
#pragma once

namespace os {

// Installs the recording handler (with SA_RESTART) for the ending signals.
void catch_end_signals();
// The ending signal received, or 0 when none has come.
int end_signal();
// Records an end as if signal sig had arrived (a hang-up seen on the terminal).
void request_end(int sig);

}  // namespace os
