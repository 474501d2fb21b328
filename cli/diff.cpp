// diff: the items whose values differ between two data files, as lines or as JSON.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/json_form.h"
#include "cli/outcome.h"
#include "pages/listing.h"

namespace cli {

namespace {

int diff(const command_args& args) {
  const std::string& a_file = args.text("A");
  const std::string& b_file = args.text("B");
  if (is_standard_stream(a_file) && is_standard_stream(b_file)) {
    complain("only one of A and B can be - (standard input)");
    return bad_input;
  }
  // The two data sets side by side, each as its file holds it.
  data_set a_set, b_set;
  if (!load_data_set(a_set, a_file) || !load_data_set(b_set, b_file)) return bad_input;
  const std::vector<item_difference> found =
      differences(list_data_set(a_set), list_data_set(b_set));
  if (args.flag("--json"))
    print_json_differences(a_file, b_file, found);
  else
    for (const item_difference& d : found) print_line(stdout, difference_line(d));
  const int written = finish_output();
  return written != success ? written : found.empty() ? success : run_failed;
}

}  // namespace

const command_row diff_command = {
    "diff",
    "List the items whose values differ between two data files (status 1 when any do)",
    diff,
    {{"A", arg_kind::text, "The first data file, - for standard input", true},
     {"B", arg_kind::text, "The second data file, - for standard input", true},
     {"--json", arg_kind::flag,
      "List as JSON: the two files and the differences, each with page, name, item code and "
      "the values in A and in B",
      false}}};

}  // namespace cli
