// history: the service record's runs, newest first (as a table, JSON or CSV), a
// run's data image back as a data file, the walk of the record's chain, and the
// runs waiting in the spool sent.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/journal.h"
#include "cli/json_form.h"
#include "cli/outcome.h"
#include "files/csv.h"
#include "journal/chain.h"
#include "journal/record_columns.h"
#include "journal/service_record.h"
#include "os/atomic_file.h"
#include "os/terminal_text.h"
#include "shell/service_record.h"
#include "shell/settings.h"

namespace cli {

namespace {

void print_runs(const std::vector<journal::run_record>& records) {
  std::printf("%-5s %-20s %-7s %-12s %4s %10s %5s %5s %5s %5s  %s\n", "id", "time (UTC)", "run",
              "port", "type", "serial", "ident", "items", "fail", "ver", "outcome");
  for (const journal::run_record& r : records) {
    const std::string serial = r.identity_read ? std::to_string(r.serial) : "-";
    const std::string ident = r.ident ? std::to_string(r.ident) : "-";
    const std::string kind = r.restored_run ? "restore" : os::masked(r.kind);
    // The texts of the record were given to it from outside (a port's name).
    std::printf(
        "%-5lld %-20s %-7s %-12s %4d %10s %5s %5d %5d %5s  %s\n", static_cast<long long>(r.id),
        os::masked(r.time).c_str(), kind.c_str(), os::masked(r.port).c_str(),
        r.radio_type, serial.c_str(), ident.c_str(), r.items, r.failed,
        r.verify.empty() ? "-" : os::masked(r.verify).c_str(), os::masked(r.outcome).c_str());
  }
}

// A column's value as a CSV field: a number in decimal, a text masked as the
// listing masks it (it came from outside, and the CSV may go to a terminal).
std::string field_of(const std::string& v) { return os::masked(v); }
std::string field_of(int64_t v) { return std::to_string(v); }

// The runs as CSV: a header naming the columns of the record, as its table
// does, but the image, and the failed items' codes; then a row for each run.
void print_csv(const std::vector<journal::run_record>& records) {
  std::vector<std::string> header;
  for (const journal::column<journal::run_record>& c : journal::run_columns())
    if (c.use != journal::column_use::found) header.push_back(c.name);
  header.push_back("failed_items");
  std::fputs(csv_line(header).c_str(), stdout);
  for (const journal::run_record& r : records) {
    std::vector<std::string> row;
    for (const journal::column<journal::run_record>& c : journal::run_columns())
      std::visit(
          [&](auto m) {
            if constexpr (requires { field_of(r.*m); })
              if (c.use != journal::column_use::found) row.push_back(field_of(r.*m));
          },
          c.member);
    std::string codes;
    for (const journal::failed_item& f : r.failures)
      codes += (codes.empty() ? "" : " ") + os::masked(f.code);
    row.push_back(codes);
    std::fputs(csv_line(row).c_str(), stdout);
  }
}

// Walks the record's chain: success when it is whole, else the first record
// changed or removed.
int verify_chain(journal::store& db) {
  std::string error;
  const std::optional<journal::chain_check> check = journal::check_chain(db, error);
  if (!check) {
    complain("cannot read the service record: %s", error.c_str());
    return run_failed;
  }
  const long long records = static_cast<long long>(check->records);
  if (!check->fault) {
    std::printf("the chain of the %lld records in %s is whole\n", records, db.place().c_str());
    return finish_output();
  }
  const long long id = static_cast<long long>(check->fault->id);
  if (check->fault->what == journal::chain_fault::kind::changed)
    std::printf("record %lld in %s was changed after it was added\n", id, db.place().c_str());
  else
    std::printf("record %lld in %s was removed\n", id, db.place().c_str());
  finish_output();
  return run_failed;
}

// Writes the image of record id, or what the radio held before the run, as a
// data file at path.
int write_image(journal::store& db, int64_t id, bool before, const std::string& path) {
  const std::optional<journal::run_record> r = find_run(db, id);
  if (!r || (before && !has_before_image(*r))) return run_failed;
  const std::vector<uint8_t>& image = before ? r->before_image : r->image;
  std::string error;
  if (is_standard_stream(path)) {
    if (write_to_standard_output(image, error)) return success;
    complain("%s", error.c_str());
    return run_failed;
  }
  if (const os::write_outcome written = os::write_file_atomic(path, image); !written) {
    complain("cannot write %s: %s", path.c_str(), written.cause.c_str());
    return run_failed;
  }
  return success;
}

int history(const command_args& args) {
  bool bad = false;
  journal::history_filter filter;
  filter.since = args.text("--since");
  filter.serial = number_of<int64_t>(args, "--serial", bad);
  filter.ident = number_of<int>(args, "--ident", bad);
  filter.port = args.text("--port");
  const std::optional<int64_t> image = number_of<int64_t>(args, "--image", bad);
  if (bad) return bad_input;
  if (!filter.since.empty() && !journal::is_since(filter.since)) {
    complain("--since: a UTC date or time such as 2026-12-25 or 2026-12-25T14:20: %s",
             filter.since.c_str());
    return bad_input;
  }
  if (image.has_value() == args.text("-o,--output").empty()) {
    complain("--image ID and -o FILE go together");
    return bad_input;
  }
  if (args.flag("--before") && !image) {
    complain("--before goes with --image ID");
    return bad_input;
  }
  const bool csv = args.flag("--csv"), chain = args.flag("--verify-chain"),
             sync = args.flag("--sync");
  if (int{args.flag("--json")} + csv + chain + sync + image.has_value() > 1) {
    complain("--json, --csv, --verify-chain, --sync and --image are each a history of its own");
    return bad_input;
  }
  const Settings* settings = args.settings->get();  // they say where the record is
  if (!settings) return run_failed;
  int moved = 0;
  std::unique_ptr<journal::store> db = open_journal(*settings, true, &moved);
  if (!db) return run_failed;
  if (image) return write_image(*db, *image, args.flag("--before"), args.text("-o,--output"));
  if (chain) return verify_chain(*db);
  if (sync) {
    if (moved < 0) return run_failed;
    std::printf("%d runs sent from %s into %s\n", moved,
                journal::spool_path(journal_path(*settings)).c_str(), db->place().c_str());
    return finish_output();
  }
  std::string error;
  const std::optional<std::vector<journal::run_record>> records = db->history(filter, error);
  if (!records) {
    complain("cannot read the service record: %s", error.c_str());
    return run_failed;
  }
  if (args.flag("--json")) {
    print_json_history(*records);
  } else if (csv) {
    print_csv(*records);
  } else {
    print_runs(*records);
  }
  return finish_output();
}

}  // namespace

const command_row history_command = {
    "history",
    "List the service record's runs, newest first, or write a run's data image back as a "
    "data file",
    history,
    {{"--json", arg_kind::flag, "List as JSON", false},
     {"--csv", arg_kind::flag, "List as CSV, for spreadsheets (RFC 4180)", false},
     {"--verify-chain", arg_kind::flag,
      "Walk the record's chain of hashes and name the first run changed or removed", false},
     {"--sync", arg_kind::flag,
      "Send the runs waiting in the spool into the record, and say how many", false},
     {"--since", arg_kind::text,
      "Only runs from this UTC date or time on (2026-12-25, 2026-12-25T14:20)", false,
      value_kind::date},
     {"--serial", arg_kind::text, "Only runs on the radio of this serial number", false,
      value_kind::number},
     {"--ident", arg_kind::text, "Only runs on the radio of this own individual number", false,
      value_kind::number},
     {"--port", arg_kind::text,
      "Only runs on this port: its name (com1, ttyUSB0) or its device's path (/dev/ttyUSB0)", false,
      value_kind::port},
     {"--image", arg_kind::text, "The id of the run whose data image -o writes", false,
      value_kind::run_id},
     {"--before", arg_kind::flag,
      "With --image: write what the radio held before that programming run instead, the items "
      "it did not read as the default set has them",
      false},
     {"-o,--output", arg_kind::text, "The data file to write the image to, - for standard output",
      false}}};

}  // namespace cli
