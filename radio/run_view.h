// What a reading or programming run shows and asks while it talks to the radio.
// The screen frame shows it on the status line and in windows; a command-line run
// prints it. Every member is set.
#pragma once

#include <cstdint>

#include "link/protocol.h"
#include "radio/log_display.h"

// The data sets the user may take over from a radio read.
enum data_set : int {
  DATA_SET_NONE = 10,  // ESC: nothing is taken
  DATA_SET_UNIT = 11,
  DATA_SET_FLEET = 12,
  DATA_SET_UNIT_FLEET = 13,
  DATA_SET_NETWORK = 14,
  DATA_SET_ALL = 15,
};

// The result of a run that the user ended between two exchanges (ESC); a run
// otherwise gives 1 when done and 0 when it failed or an ending signal stopped it.
constexpr int16_t RUN_CANCELLED = 2;

struct run_view {
  link_view link;                          // what stays on show, problems, progress dots
  void (*notice)(const char* text);        // a message the user acknowledges
  void (*item_done)(int done, int total);  // after each radio item, for a progress bar
  void (*discard_keys)();                  // drops keys typed while the radio talked
  int16_t (*show_logs)(log_point point);   // the run's logs at that point
  int (*choose_data_set)();                // a data_set; any other value: it failed
  bool (*cancelled)();                     // after each item: whether the user ended the run
};
