// Showing the message logs: a log of a radio run is shown in a window under a
// header that explains it, paged with PgUp and PgDn until ESC. A log without lines
// is never shown. Either way the log is closed afterwards, so a log is shown at
// most once per run.
#pragma once

#include <cstdint>

#include "link/message_log.h"

// Shows the slot's log when it is open and has a line, then closes it. The text
// area holds 80 lines, or as many as the log has, up to 1000; a longer log ends
// with a line that tells how many lines are not shown. 1, or 0 when a window
// cannot be made (the status line says so and the log is closed unshown).
int16_t display(message_logs& logs, int slot);

// The points of a radio run at which its logs are shown.
enum class log_point {
  after_reading,      // rx_warn, rx_conv, rx_comp
  after_check,        // tx_conv
  after_programming,  // tx_errs, tx_warn
  after_verify,       // tx_verify
};

// The logs shown at that point, in order, ended by LOG_SLOTS.
const int* logs_shown_at(log_point point);

// Shows the logs of that point in order, each when open and not empty. 1, or 0
// when a window for one of them could not be made.
int16_t display_logs(log_point point, message_logs& logs);
