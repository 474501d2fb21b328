// The status line: the two-line window at the bottom of the screen through which
// every message, prompt and progress text of radioprog goes.
#pragma once

// The characters one line of the status line holds.
constexpr int status_width = 78;

// Creates the status line; ends the program silently when it cannot.
void setup_windows();
// Mode 1 shows a message and waits for a key; mode 0 shows an instruction or a
// progress text that stays. The text is formatted as by printf, at most 239
// characters. The window that was current before stays current.
void info(int mode, const char* format, ...) __attribute__((format(printf, 2, 3)));
void conceal_info_win();
// Writes text into line row (0 or 1) of the status line from column col, without
// clearing what is there, and shows the line: progress dots, a second line of
// detail under a message. The window that was current before stays current.
void info_at(int row, int col, const char* text);
