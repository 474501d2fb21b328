// The DOS shell: the user's command interpreter inside a window of the program,
// and the discarding of typed-ahead keys.
#pragma once

// Runs the user's $SHELL (else /bin/sh) in the DOS window until it exits. Any
// failure, or an exit status other than 0, is shown on the status line.
void call_dos();
// Discards every key waiting to be read, without reading one.
void flush_type_ahead_buffer();
