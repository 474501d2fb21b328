// Runs another program without a shell and waits for it, within a time limit.
//
// argv[0] is looked up in PATH as execvp(3) does; the arguments go to it as they
// are. The input is written to the program's standard input, which is then
// closed; its standard output and error are collected (never reaching the
// terminal). The program runs in a process group of its own, which is killed
// when the limit passes or an ending signal (os/signals.h) arrives. SIGPIPE from a
// program that stops reading is held back, never delivered to the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os {

struct run_result {
  int start_error = 0;      // errno when the program could not be started, else 0
  bool stopped = false;     // killed at the limit or on an ending signal
  bool input_taken = true;  // false when the program stopped reading its input
  int status = -1;          // the wait status (sys/wait.h) once it has ended
  std::string output;       // standard output and error as they came, at most 64 KiB

  // True when the program took all its input and exited with status 0.
  bool succeeded() const;
};

// Runs argv with the caller's environment plus `env` ("NAME=value" entries, which
// replace variables of the same name).
run_result run_program(const std::vector<std::string>& argv, std::string_view input, int limit_ms,
                       const std::vector<std::string>& env = {});

// The path execvp would run for a command word (a word with a slash is itself),
// or empty when there is no executable regular file by that name.
std::string find_program(const std::string& word);

}  // namespace os
