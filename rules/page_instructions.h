// What every page shares with its fields' rules and help: the instructions on the
// status line while a page is open, and ESC, which abandons the page.
#pragma once

#include <cstdint>

#include "kit/form.h"

// The page-editing instructions shown on the status line while a page is open.
extern const char instr[];

// 1 while the page being left was abandoned with ESC; cleared by the main loop.
extern uint8_t cancel_flag;

// ESC in a page: abandon it, undoing all its changes.
int16_t cancel_fct(Form* form);
