// The commands of the command line. Each adds its subcommand to app, with its
// options, its help and its action; the action, run by the parse, leaves the
// run's exit status (cli/outcome.h) in status. A new command is one more such
// function in the table of command_line.cpp.
#pragma once

namespace CLI {
class App;
}

namespace cli {

// show FILE [--json]: every item of a data file by page.
void add_show_command(CLI::App& app, int& status);
// diff A B: the items whose values differ between two data files.
void add_diff_command(CLI::App& app, int& status);

// read --port DEV... -o FILE: every item of the radios into data files.
void add_read_command(CLI::App& app, int& status);
// program --port DEV... FILE [--verify]: a checked data file into the radios.
void add_program_command(CLI::App& app, int& status);
// check FILE: the checks before programming, on a data file.
void add_check_command(CLI::App& app, int& status);

}  // namespace cli
