// The screen's side of a radio operation: what the protocol and the runs show goes
// to the status line, the logs to their windows, the data set choice to its menu.
// Keys typed ahead are dropped before anything that waits for a key, so that no
// result is dismissed unseen; ESC typed during a run ends it after the current item,
// and during the login at once.
#pragma once

#include "link/protocol.h"
#include "radio/run_view.h"

extern const link_view status_line_view;
extern const run_view screen_run_view;
