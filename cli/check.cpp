// check: the data set of a data file against the rules of its pages and the
// checks before programming, one line per failing item.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/outcome.h"
#include "pages/whole_set.h"

namespace cli {

namespace {

struct check_options {
  std::string path;
  bool explain = false;
};

int check(const check_options& o) {
  if (!load_data_set(o.path)) return bad_input;
  const std::vector<set_failure> failures = whole_set_failures();
  for (const set_failure& f : failures) {
    std::printf("%s\n", failure_line(f).c_str());
    if (!o.explain) continue;
    std::string help = f.help;
    for (std::size_t at = 0; at < help.size(); at = help.find('\n', at) + 1) {
      const std::size_t end = help.find('\n', at);
      std::printf("    %s\n", help.substr(at, end - at).c_str());
      if (end == std::string::npos) break;
    }
  }
  const int written = finish_output();
  return written != success ? written : failures.empty() ? success : run_failed;
}

}  // namespace

void add_check_command(CLI::App& app, int& status) {
  CLI::App* cmd = app.add_subcommand(
      "check",
      "Check a data file against the rules of its pages and the checks before programming; "
      "one line per failing item (status 1 when any fails); the checks use the radio type "
      "stored in the file");
  auto o = std::make_shared<check_options>();
  cmd->add_option("FILE", o->path, "The data file")->required();
  cmd->add_flag("--explain", o->explain, "Give each failing field's help text under its line");
  cmd->callback([o, &status] { status = check(*o); });
}

}  // namespace cli
