// The field help window.
#pragma once

#include <cstdint>

// The help window on screen; greater than 0 while one exists.
extern int16_t h_win;

// Deletes the help window if one is open.
void close_help_window();
