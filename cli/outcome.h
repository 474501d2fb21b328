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

// Writes "radioprog: ", the formatted text and a newline to standard error. The
// text is masked (os/terminal_text.h), so that what it repeats from outside, a
// file's name or a field of a file, cannot act on the terminal.
void complain(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes line, masked as complain's text is, and a newline to `to`.
void print_line(std::FILE* to, const std::string& line);

// Writes a field's help text to out, each line without its leading blanks and
// indented by four, so that it reads under the line it explains.
void print_help(std::FILE* out, const std::string& help);

// Flushes standard output: success, or run_failed after a message when the
// results could not all be written.
int finish_output();

}  // namespace cli
