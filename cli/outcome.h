// How a command-line run ends: its exit status, and the one line on standard
// error that says what went wrong.
#pragma once

#include <cstdio>
#include <string>

namespace cli {

enum exit_status : int {
  success = 0,
  run_failed = 1,  // the run could not do its work
  bad_input = 2,   // a usage error or a bad file
};

// Writes "radioprog: ", the formatted text and a newline to standard error.
void complain(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes a field's help text to out, each line without its leading blanks and
// indented by four, so that it reads under the line it explains.
void print_help(std::FILE* out, const std::string& help);

// Flushes standard output: success, or run_failed after a message when the
// results could not all be written.
int finish_output();

}  // namespace cli
