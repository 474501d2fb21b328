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

}  // namespace cli
