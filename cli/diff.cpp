// diff: the items whose values differ between two data files.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/outcome.h"
#include "pages/listing.h"

namespace cli {

namespace {

int diff(const command_args& args) {
  if (!load_data_set(args.text("A"))) return bad_input;
  const std::vector<listed_page> a = list_data_set();
  if (!load_data_set(args.text("B"))) return bad_input;
  const std::vector<listed_page> b = list_data_set();
  const std::vector<std::string> lines = differences(a, b);
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  const int written = finish_output();
  return written != success ? written : lines.empty() ? success : run_failed;
}

}  // namespace

const command_row diff_command = {
    "diff",
    "List the items whose values differ between two data files (status 1 when any do)",
    diff,
    {{"A", arg_kind::text, "The first data file", true},
     {"B", arg_kind::text, "The second data file", true}}};

}  // namespace cli
