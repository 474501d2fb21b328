// The commands of the command line as plain rows: each command is a name, a help
// line, its arguments and the function that runs it. command_line.cpp, the one
// file that knows the parsing library, turns the rows into the parser; a run
// calls the command's function with the values given and ends with the status it
// returns (cli/outcome.h).
//
// A new command is one row: a file cli/NAME.cpp defines
//   extern const command_row NAME_command = {"NAME", "Help line", run, {{...}, ...}};
// with `int run(const command_args&)`, and the row is declared below and listed
// in the table of command_line.cpp, where the order is the order of --help.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "shell/settings.h"

namespace cli {

enum class arg_kind {
  text,   // one value: a word such as FILE, or an option such as -o FILE
  texts,  // one or more values; an option is given once for each
  flag,   // an option without a value, such as --json
};

// What an argument's value is: its name in the help, and what the shell's
// completion offers for it.
enum class value_kind {
  file,    // a path, or - for standard input or output
  port,    // a serial device, or com1 or com2
  number,  // a whole number
  date,    // a UTC date or time, such as 2026-12-25
  run_id,  // the id of a run of the service record
};

// One argument of a command. A name that starts with '-' is an option, given
// as CLI11 takes it ("-o,--output"); any other name is a word in its place.
struct arg_row {
  const char* names;
  arg_kind kind;
  const char* help;
  bool required;
  value_kind value = value_kind::file;  // for an option with a value
};

// The values of one run of a command, looked up by the names of its row.
class command_args {
 public:
  const std::string& text(const char* names) const { return value(names).text; }
  const std::vector<std::string>& texts(const char* names) const { return value(names).texts; }
  bool flag(const char* names) const { return value(names).flag; }

  // The parser's side: the values of each argument, in the order of the rows.
  struct arg_value {
    const arg_row* row;
    std::string text;
    std::vector<std::string> texts;
    bool flag = false;
  };
  std::vector<arg_value> values;
  run_settings* settings = nullptr;  // the run's, read when a command first asks for them

 private:
  const arg_value& value(const char* names) const;
};

constexpr std::size_t max_args = 12;

struct command_row {
  const char* name;
  const char* help;
  int (*run)(const command_args&);
  arg_row args[max_args];       // the arguments, in the order of the help; the rest empty
  const char* notes = nullptr;  // a paragraph after the options in the help
};

// The commands, in the order of --help (the table of command_line.cpp).
std::span<const command_row* const> command_table();

// show FILE [--json]: every item of a data file by page.
extern const command_row show_command;
// diff A B: the items whose values differ between two data files.
extern const command_row diff_command;
// read --port DEV... -o FILE: every item of the radios into data files.
extern const command_row read_command;
// program --port DEV... FILE [--verify]: a checked data file into the radios.
extern const command_row program_command;
// check FILE [--explain]: the whole-set check, on a data file.
extern const command_row check_command;
// set FILE ITEM=VALUE...: items of a data file changed through the page rules.
extern const command_row set_command;
// import JSON -o FILE: a data file from the JSON that show --json prints.
extern const command_row import_command;
// history [filters] [--json] | history --image ID -o FILE: the service record.
extern const command_row history_command;
// restore RUN --port DEV: a radio programmed back to what it held before run RUN.
extern const command_row restore_command;
// fleet TEMPLATE [--csv RADIOS] [--json | --csv-out]: the radios programmed from a
// template, current or drifted.
extern const command_row fleet_command;
// ports: the serial devices with their stable names.
extern const command_row ports_command;

}  // namespace cli
