// diff: the items whose values differ between two data files.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "pages/listing.h"
#include "cli/outcome.h"

namespace cli {

namespace {

struct diff_options {
  std::string a, b;
};

int diff(const diff_options& o) {
  if (!load_data_set(o.a)) return bad_input;
  const std::vector<listed_page> a = list_data_set();
  if (!load_data_set(o.b)) return bad_input;
  const std::vector<listed_page> b = list_data_set();
  const std::vector<std::string> lines = differences(a, b);
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  const int written = finish_output();
  return written != success ? written : lines.empty() ? success : run_failed;
}

}  // namespace

void add_diff_command(CLI::App& app, int& status) {
  CLI::App* cmd = app.add_subcommand(
      "diff", "List the items whose values differ between two data files (status 1 when any do)");
  auto o = std::make_shared<diff_options>();
  cmd->add_option("A", o->a, "The first data file")->required();
  cmd->add_option("B", o->b, "The second data file")->required();
  cmd->callback([o, &status] { status = diff(*o); });
}

}  // namespace cli
