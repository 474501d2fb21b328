// The DOS shell: the user's command interpreter inside a window of the program,
// and the discarding of typed-ahead keys.
#pragma once

// Runs the user's $SHELL (else /bin/sh) in the DOS window until it exits; EXIT
// ends it as exit does. A shell that cannot be started or is ended by a signal,
// or a window failure, is shown on the status line; the shell's exit status (the
// user's last command's) is not a failure.
void call_dos();
// Discards every key waiting to be read, without reading one.
void flush_type_ahead_buffer();
