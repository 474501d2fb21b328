// What every page shares with its fields' rules and help: the instructions on the
// status line while a page is open, and ESC, which abandons the page.
#pragma once

#include <cstdint>

#include "kit/form.h"

// The page-editing instructions shown on the status line while a page is open.
extern const char instr[];

// ESC in a page: abandon it (the form's abort request), undoing all its changes.
int16_t cancel_fct(Form* form);
