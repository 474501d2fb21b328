// Running a child program inside a window.
//
// vredir(1, w) makes w the window that child programs' screens are shown in;
// vsystem then runs a program on a pseudo-terminal of the window's size, shows its
// screen in the window and forwards the keys to it, until it exits.
#pragma once

int vredir(int on, int w);
// Runs argv[0] with its arguments (found on PATH). Returns the program's exit
// status, or a negative kit error when it could not be run or no window is set.
int vsystem(const char* const argv[]);
