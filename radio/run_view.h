// What a reading or programming run shows and asks while it talks to the radio.
// The screen frame shows it on the status line and in windows; a command-line run
// prints it. Every member is set; a view may carry the state of whoever shows it.
#pragma once

#include <cstdint>
#include <functional>

#include "link/protocol.h"
#include "radio/log_display.h"

// The data sets the user may take over from a radio read.
enum data_set_choice : int {
  DATA_SET_NONE = 10,  // ESC: nothing is taken
  DATA_SET_UNIT = 11,
  DATA_SET_FLEET = 12,
  DATA_SET_UNIT_FLEET = 13,
  DATA_SET_NETWORK = 14,
  DATA_SET_ALL = 15,
};

// What a run came to: done; failed (it could not start, an item or the link
// failed, or an ending signal stopped it); or cancelled, ended by the user between
// two exchanges (ESC).
enum class run_result : int16_t { failed, done, cancelled };

struct run_view {
  // What stays on show, problems, progress dots.
  link_view link;
  // A message the user acknowledges.
  std::function<void(const char* text)> notice;
  // After each radio item, for a progress bar.
  std::function<void(int done, int total)> item_done;
  // Drops keys typed while the radio talked.
  std::function<void()> discard_keys;
  // The run's logs of that point (radio/log_display.h).
  std::function<int16_t(log_point point, message_logs& logs)> show_logs;
  // A data_set_choice; any other value: it failed.
  std::function<int()> choose_data_set;
  // After each item: whether the user ended the run.
  std::function<bool()> cancelled;
};
