// check: the data set of a data file against the rules of its pages and the
// checks before programming, one line per failing item.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/outcome.h"
#include "pages/whole_set.h"

namespace cli {

namespace {

int check(const command_args& args) {
  data_set set;
  if (!load_data_set(set, args.text("FILE"))) return bad_input;
  const std::vector<set_failure> failures = whole_set_failures(set);
  for (const set_failure& f : failures) {
    print_line(stdout, failure_line(f));
    if (args.flag("--explain")) print_help(stdout, f.help);
  }
  const int written = finish_output();
  return written != success ? written : failures.empty() ? success : run_failed;
}

}  // namespace

const command_row check_command = {
    "check",
    "Check a data file against the rules of its pages and the checks before programming: "
    "one line per failing item, \"Page: Field (item): value: reason\" (status 1 when any "
    "fails); the checks use the radio type stored in the file",
    check,
    {{"FILE", arg_kind::text, "The data file, - for standard input", true},
     {"--explain", arg_kind::flag, "Give each failing field's help text under its line", false}}};

}  // namespace cli
