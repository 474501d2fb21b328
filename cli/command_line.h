// radioprog's command line: `radioprog [--config FILE] COMMAND ...` runs one
// command without the screen and ends with its exit status (cli/outcome.h): results on standard
// output, messages on standard error. --help, COMMAND --help and --version print
// on standard output and end with success; a usage error is one line on standard
// error and bad_input.
#pragma once

#include "shell/settings.h"

namespace cli {

// Parses the arguments and runs the command they name, or screen_program when
// they name none (only options such as --config), each with the run's settings
// (--config's file, else the search's); returns the exit status.
int run_command_line(int argc, char** argv, int (*screen_program)(run_settings&));

}  // namespace cli
