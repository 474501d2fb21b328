// The terminal back end on ncursesw.
//
// Code page 437 cells are drawn as their Unicode characters, PC attribute bytes on
// the terminal's colours (blink as blink), and the terminal's keys are turned into
// the kit's key codes. A terminal smaller than 80 x 25 shows a message instead of
// the screen until it is made larger. The ending signals of os/signals.h end the
// program through vexit with status 128 + the signal, so the terminal is restored
// and the exit handlers run; a fatal signal restores the terminal, then ends the
// program by that signal.
#pragma once

#include <memory>

#include "kit/backend.h"

namespace kit {
// Takes over the terminal; returns null with a message on stderr when the
// terminal cannot be used.
std::unique_ptr<Backend> make_terminal();
}  // namespace kit
