// check: the checks a data set must pass before it is programmed, on a data file.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/outcome.h"
#include "cli/radio_job.h"
#include "pages/catalogue.h"
#include "radio/program_run.h"

namespace cli {

namespace {

int check(const command_args& args) {
  if (!load_data_set(args.text("FILE"))) return bad_input;
  calc_fields_and_strings();
  // The failures are the results here, not messages of a run.
  run_view view = port_view;
  view.show_logs = [](log_point) { return int16_t{1}; };
  run_outcome run;
  const bool passed = check_screen_data(view, run) == 1;
  for (const item_outcome& item : run.items)
    if (!item.failure_name.empty()) std::printf("%s\n", item.failure_name.c_str());
  const int written = finish_output();
  return written != success ? written : passed ? success : run_failed;
}

}  // namespace

const command_row check_command = {
    "check",
    "Run the checks before programming on a data file and list the items that fail "
    "(status 1 when any do); the checks use the radio type stored in the file",
    check,
    {{"FILE", arg_kind::text, "The data file", true}}};

}  // namespace cli
