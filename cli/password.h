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

// The password of a command's run, checked against the hashes of the settings
// (which it loads): from the open descriptor that fd_option names when it is not
// empty (--password-fd N), else from the terminal when standard input carries a
// data file, else from standard input.
struct run_password {
  int level;   // 0 low, 1 high; -1 after a message
  int status;  // success; run_failed for a settings fault or a wrong or missing
               // password; bad_input for no such descriptor or no terminal
};
run_password ask_run_password(run_settings& settings, const std::string& fd_option,
                              bool input_is_data);

// The help of --password-fd, and the rule of where a password comes from, for
// the commands that ask for one.
extern const char password_fd_help[];
extern const char password_rule[];

}  // namespace cli
