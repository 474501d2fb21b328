// radioprog's start-up and main loop.
#pragma once

#include <cstdint>

#include "data/data_set.h"
#include "rules/validate.h"
#include "shell/settings.h"

// What the screen program holds while it runs, there for its caller after the end.
struct screen_state {
  // The display colours, in colour file order: main screen, border, title, text,
  // selected prompt, unselected prompt, selected data field, unselected data field.
  uint16_t colours[8] = {};
  int16_t access_level = -1;  // as the sign-on gave it: 0 low, 1 high; -1 before it
  DataSet data;               // the data set worked on: the default one at the start
  rule_memory rules;          // what the pages' rules remember from visit to visit
};

// Runs the program on the installed screen back end with the run's settings
// (ending at once when they cannot be read), keeping its state in state; ends
// only through vexit.
[[noreturn]] void radioprog_main(run_settings& from, screen_state& state);
