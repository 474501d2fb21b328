// restore: a radio programmed back to what it held before a programming run of
// the service record, the run's before-image.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/journal.h"
#include "cli/outcome.h"
#include "cli/password.h"
#include "cli/programming.h"
#include "cli/radio_job.h"
#include "data/records.h"
#include "files/datafile.h"
#include "journal/record.h"
#include "shell/settings.h"

namespace cli {

namespace {

// The run's before-image taken into the screen copy of set, for programming:
// false after a message when the record holds none that can be programmed back.
bool take_before_image(const journal::run_record& r, data_set& set) {
  const long long id = static_cast<long long>(r.id);
  if (!has_before_image(r)) return false;
  if (!r.identity_read) {
    complain("run %lld did not read the radio's serial number: no radio is known to be its own",
             id);
    return false;
  }
  if (load_data_image(set, r.before_image, load_all_records).at != load_outcome::loaded) {
    complain("the before-image of run %lld is not a data file", id);
    return false;
  }
  return true;
}

int restore(const command_args& args) {
  bool bad = false;
  const std::optional<int64_t> id = number_of<int64_t>(args, "RUN", bad);
  if (bad) return bad_input;
  const Settings* settings = args.settings->get();
  if (!settings) return run_failed;
  const std::vector<radio_port> ports = radio_ports({args.text("--port")}, *settings);
  if (ports.empty()) return bad_input;
  const std::unique_ptr<journal::store> db = open_journal(*settings, true);
  if (!db) return run_failed;
  const std::optional<journal::run_record> run = find_run(*db, *id);
  data_set before;
  if (!run || !take_before_image(*run, before)) return run_failed;
  const run_password password = ask_run_password(*args.settings, args.text("--password-fd"), false);
  if (password.level < 0) return password.status;
  // Only what differs, of the items the run read, checked on the wire.
  program_choice choice{true, {}, password.level};
  choice.options.only_changed = true;
  choice.options.only_items = journal::before_item_codes(run->before_items);
  choice.serial = run->serial;
  choice.restores = run->id;
  return run_on_ports(
      ports, *settings,
      [&](port_run& job) { return std::vector{program_radio(job, "", choice, before)}; },
      {stdout, args.flag("--json")});
}

}  // namespace

const command_row restore_command = {
    "restore",
    "Program a radio back to what it held before a programming run of the service record: of "
    "the items that run read before changing them, those the radio holds otherwise now, read "
    "back afterwards",
    restore,
    {{"RUN", arg_kind::text,
      "The id of the programming run (history lists them); the radio must be that run's, by its "
      "serial number, or nothing is sent",
      true, value_kind::run_id},
     {"--port", arg_kind::text,
      "The serial port of the run's radio: a device path, or com1 or com2 of radioprog.conf",
      true, value_kind::port},
     {"--password-fd", arg_kind::text, password_fd_help, false, value_kind::number},
     {"--json", arg_kind::flag,
      "Give the summary as JSON: the run with its counts, result and status, and the items that "
      "failed or that the radio does not hold",
      false}},
    password_rule};

}  // namespace cli
