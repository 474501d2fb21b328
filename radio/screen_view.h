// The screen's side of a radio operation: what the protocol and the runs show goes
// to the status line, the logs to their windows, the data set choice to its menu.
#pragma once

#include "link/protocol.h"
#include "radio/run_view.h"

extern const link_view status_line_view;
extern const run_view screen_run_view;
