#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/outcome.h"
#include "data/records.h"

namespace cli {

namespace {

void (*const commands[])(CLI::App&, int&) = {add_read_command, add_program_command,
                                             add_check_command, add_show_command, add_diff_command};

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

int run_command_line(int argc, char** argv) {
  CLI::App app(
      "The service tool for MPT 1327 trunked radios. Without a command it starts "
      "the full-screen program.",
      "radioprog");
  app.set_version_flag("--version", "radioprog " + version_text(sw_version));
  app.require_subcommand(0, 1);
  int status = success;
  for (auto add : commands) add(app, status);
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
  } catch (const std::exception& e) {
    complain("%s", e.what());
    return run_failed;
  }
  if (app.get_subcommands().empty()) {
    complain("no command given (see radioprog --help)");
    return bad_input;
  }
  return status;
}

}  // namespace cli
