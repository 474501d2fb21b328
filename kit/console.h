// Running a child program inside a window.
//
// vredir(1, w) makes w the window that child programs' screens are shown in;
// vsystem then runs a program on a pseudo-terminal of the window's size, shows its
// screen in the window and forwards the keys to it, until it exits.
//
// However much the child writes, the keys keep reaching it: each turn reads a
// bounded amount of output, the window is redrawn at most every few tens of
// milliseconds, and a burst of bells sounds once. The child's terminal has iutf8
// set when the program's locale is UTF-8, so that its line editing erases whole
// characters.
#pragma once

int vredir(int on, int w);
// Runs argv[0] with its arguments (found on PATH), with the environment of the
// program plus the NAME=value texts of env (null or ending with null), which
// replace variables of the same name. Returns the program's exit status; a
// negative kit error when it could not be started, a signal ended it, or no
// window is set.
int vsystem(const char* const argv[], const char* const env[] = nullptr);
