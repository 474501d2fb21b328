// radioprog's start-up and main loop.
#pragma once

#include <cstdint>

#include "shell/settings.h"

// The display colours, in colour file order: main screen, border, title, text,
// selected prompt, unselected prompt, selected data field, unselected data field.
extern uint16_t cd[8];
extern int16_t access_level;

// Runs the program on the installed screen back end with the run's settings
// (ending at once when they cannot be read); ends only through vexit.
[[noreturn]] void radioprog_main(run_settings& from);
