// The password that a run which talks to a radio asks for before it touches
// anything, checked as the sign-on checks it (shell/login.h).
#pragma once

#include <string>

namespace cli {

// Reads one password from in: on a terminal after the prompt "Password: " on
// prompt, with echo off; otherwise one line. The terminal is put back as it was
// on every way out; a signal that ends the program (os/signals.h, whose handler
// this installs) ends the wait. Returns the level whose hash the password
// matches (0 low, 1 high), or -1 after a message on standard error: a wrong
// password, none given, a read error, or a signal.
int ask_password(int in, int prompt, const std::string (&hashes)[2]);

}  // namespace cli
