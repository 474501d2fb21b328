#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/outcome.h"
#include "data/records.h"
#include "shell/settings.h"

namespace cli {

namespace {

// The commands, in the order of --help.
const command_row* const commands[] = {&read_command,    &program_command, &restore_command,
                                       &check_command,   &show_command,    &diff_command,
                                       &set_command,     &import_command,  &history_command,
                                       &fleet_command,   &ports_command};

// The help's layout: names in the first column, descriptions beside them, every
// line within the width of a terminal.
constexpr std::size_t help_width = 80;
constexpr std::size_t name_column = 30;

// text with its words wrapped into lines of at most width characters (a word
// longer than that stands alone); line breaks in text are kept.
std::string wrapped(const std::string& text, std::size_t width) {
  std::string out, line, word;
  const auto end_line = [&] {
    out += line + '\n';
    line.clear();
  };
  for (std::size_t at = 0; at <= text.size(); ++at) {
    const char c = at < text.size() ? text[at] : '\n';
    if (c != ' ' && c != '\n') {
      word += c;
      continue;
    }
    if (!word.empty()) {
      if (!line.empty() && line.size() + 1 + word.size() > width) end_line();
      line += (line.empty() ? "" : " ") + word;
      word.clear();
    }
    if (c == '\n') end_line();
  }
  out.pop_back();
  return out;
}

std::string described(const std::string& text) { return wrapped(text, help_width - name_column); }

// CLI11's help with every text wrapped to the help's width: descriptions beside
// the names within the width left to them, whole paragraphs within the whole.
class wrapping_formatter : public CLI::Formatter {
 public:
  wrapping_formatter() { column_width(name_column); }
  std::string make_description(const CLI::App* app) const override {
    return wrapped(CLI::Formatter::make_description(app), help_width);
  }
  std::string make_footer(const CLI::App* app) const override {
    return wrapped(CLI::Formatter::make_footer(app), help_width);
  }
  std::string make_subcommand(const CLI::App* sub) const override {
    std::stringstream out;
    CLI::detail::format_help(out, sub->get_display_name(true), described(sub->get_description()),
                             get_column_width());
    return out.str();
  }
  std::string make_option_desc(const CLI::Option* option) const override {
    return described(CLI::Formatter::make_option_desc(option));
  }
};

const char* value_name(value_kind kind) {
  switch (kind) {
    case value_kind::file: return "FILE";
    case value_kind::port: return "PORT";
    case value_kind::number: return "N";
    case value_kind::date: return "DATE";
    case value_kind::run_id: return "ID";
  }
  return "";
}

// The command the parse found, with its values.
struct chosen_command {
  const command_row* row = nullptr;
  std::shared_ptr<command_args> args;
};

// The subcommand of a row: its arguments bound to the values its run is given,
// and an action, run by the parse, that makes it the command chosen.
void add_command(CLI::App& app, const command_row& row, chosen_command& chosen) {
  CLI::App* cmd = app.add_subcommand(row.name, row.help);
  if (row.notes) cmd->footer(row.notes);
  auto args = std::make_shared<command_args>();
  for (const arg_row& arg : row.args)
    if (arg.names) args->values.push_back({&arg, {}, {}, false});
  for (command_args::arg_value& value : args->values) {
    const arg_row& arg = *value.row;
    CLI::Option* option =
        arg.kind == arg_kind::flag    ? cmd->add_flag(arg.names, value.flag, arg.help)
        : arg.kind == arg_kind::texts ? cmd->add_option(arg.names, value.texts, arg.help)
                                      : cmd->add_option(arg.names, value.text, arg.help);
    const bool is_option = arg.names[0] == '-';
    if (arg.kind != arg_kind::flag) option->type_name(is_option ? value_name(arg.value) : "");
    if (arg.required) option->required();
    // An option given once takes one value: --port A --port B, not --port A B.
    if (arg.kind == arg_kind::texts && is_option) option->allow_extra_args(false);
  }
  cmd->callback([args, &row, &chosen] { chosen = {&row, args}; });
}

// The one line for a usage error. A first word that names no command gets a line
// of its own, since the library would only call it an extra argument.
void complain_of_usage(const CLI::App& app, int argc, char** argv, const CLI::ParseError& e) {
  if (argc > 1 && argv[1][0] != '-') {
    bool known = false;
    for (const CLI::App* sub : app.get_subcommands({})) known = known || sub->check_name(argv[1]);
    if (!known) {
      std::string names;
      for (const CLI::App* sub : app.get_subcommands({}))
        names += (names.empty() ? "" : ", ") + sub->get_name();
      complain("unknown command \"%s\" (the commands are %s)", argv[1], names.c_str());
      return;
    }
  }
  complain("%s (see radioprog --help)", e.what());
}

}  // namespace

std::span<const command_row* const> command_table() { return commands; }

const command_args::arg_value& command_args::value(const char* names) const {
  for (const arg_value& v : values)
    if (std::strcmp(v.row->names, names) == 0) return v;
  throw std::logic_error(std::string("no argument ") + names);
}

int run_command_line(int argc, char** argv, int (*screen_program)(run_settings&)) {
  CLI::App app(
      "The service tool for MPT 1327 trunked radios. Without a command it starts "
      "the full-screen program.",
      "radioprog");
  app.formatter(std::make_shared<wrapping_formatter>());
  app.set_version_flag("--version", "radioprog " + version_text(sw_version));
  app.require_subcommand(0, 1);
  std::string config;
  app.add_option("--config", config,
                 "The settings file to read instead of looking for radioprog.conf; like "
                 "any, one that only its owner, root or you, can change")
      ->type_name("FILE");
  chosen_command chosen;
  for (const command_row* row : commands) add_command(app, *row, chosen);
  // Set after the commands, which would take it over as their own.
  app.footer(
      "Exit status: 0 success; 1 the run failed (such as a settings file that cannot be "
      "used, a wrong password, a radio that does not answer, a failed check, files that "
      "differ); 2 a usage error or a data file missing or faulty.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, std::cout, std::cerr);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, std::cout, std::cerr);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, std::cout, std::cerr);
  } catch (const CLI::ParseError& e) {
    complain_of_usage(app, argc, argv, e);
    return bad_input;
  }
  run_settings settings(config);
  if (!chosen.row) return screen_program(settings);
  chosen.args->settings = &settings;
  try {
    return chosen.row->run(*chosen.args);
  } catch (const std::exception& e) {
    complain("%s", e.what());
    return run_failed;
  }
}

}  // namespace cli
