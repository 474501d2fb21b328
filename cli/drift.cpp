// fleet: the radios last programmed from a template, each current, drifted (the
// items that differ), from an older version of the template, or refused; with a
// CSV of radios, those never programmed from it too. As a table, JSON or CSV.
#include "cli/drift.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/item_entry.h"
#include "cli/journal.h"
#include "cli/json_form.h"
#include "cli/outcome.h"
#include "convert/item_table.h"
#include "files/csv.h"
#include "files/datafile.h"
#include "journal/sha256.h"
#include "os/terminal_text.h"

namespace cli {

namespace {

// The most of a radios' CSV that is read, as for program --each.
constexpr std::size_t radios_csv_mib = 16;

// Whether programming sends the item that a listing names: a radio item that a
// programming run changes (not one it only reads).
bool programmed(const listed_item& item) {
  if (item.item.empty()) return false;
  const item_ref found = find_item(item.item);
  return found && is_programmed_item(*found.row) && found.row->transmit;
}

// The template as one radio's row made it: its own values entered (as
// program --each enters them, at the high level: they were taken when the row
// was programmed); none after a message when the template refuses one now.
std::optional<data_set> with_values(const data_set& base, const std::vector<listed_page>& pages,
                                    const row_cells& cells, const std::string& where) {
  data_set set = base;
  for (const auto& [column, cell] : cells) {
    const std::optional<listing_place> at = find_listed(pages, column);
    if (!at) {
      complain("%s: %s: no such item in the template", where.c_str(), column.c_str());
      return std::nullopt;
    }
    if (!enter_text(set, pages, *at, column, cell, 1, where)) return std::nullopt;
  }
  return set;
}

// What the fleet's template has come to on one radio.
fleet_radio state_of(const journal::template_radio& radio, const data_set& base,
                     const std::vector<listed_page>& pages, const template_origin& origin) {
  const journal::run_record& p = radio.programmed;
  fleet_radio done{
      radio_state::current, p.serial, p.id, p.time, p.template_sha256 != origin.sha256, 0, {}};
  const std::string where = "serial " + std::to_string(p.serial);
  const std::optional<row_cells> cells = cells_of_json(p.template_values);
  std::optional<data_set> wanted;
  if (!cells)
    complain("%s: the record's values of run %lld are no JSON object of texts", where.c_str(),
             static_cast<long long>(p.id));
  else
    wanted = with_values(base, pages, *cells, where);
  data_set held;
  if (!wanted ||
      load_data_image(held, radio.last.image, load_all_records).at != load_outcome::loaded) {
    done.state = radio_state::refused;
    return done;
  }
  // The same image holds the same values: listing it is left out.
  const auto image = build_data_file(*wanted);
  if (!std::equal(image.begin(), image.end(), radio.last.image.begin(), radio.last.image.end()))
    done.differences = differences(list_data_set(held), list_data_set(*wanted), programmed);
  done.state = !done.differences.empty() ? radio_state::drifted
               : done.older_template     ? radio_state::older
                                         : radio_state::current;
  return done;
}

// The serial number of a cell: digits only.
std::optional<int64_t> serial_in(const std::string& cell) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(cell.c_str(), &end, 10);
  if (*end || errno || v < 0 || !std::isdigit(static_cast<unsigned char>(cell[0])))
    return std::nullopt;
  return v;
}

// The rows of the CSV at csv that no radio of the fleet is: a row that names a
// serial number by it, one that names none by its own values. False after a
// message when the CSV cannot be read.
bool add_unprogrammed(const std::string& csv, std::vector<fleet_radio>& fleet,
                      const std::vector<journal::template_radio>& radios) {
  const std::optional<std::string> text = read_text_input(csv, radios_csv_mib);
  if (!text) return false;
  csv_fault fault;
  const std::optional<csv_table> table = read_csv(*text, fault);
  if (!table) {
    complain("%s:%d: %s", csv.c_str(), fault.line, fault.reason.c_str());
    return false;
  }
  std::set<int64_t> serials;
  std::set<std::string> values;
  for (const journal::template_radio& r : radios) {
    serials.insert(r.programmed.serial);
    values.insert(r.programmed.template_values);
  }
  std::optional<std::size_t> serial_column;
  for (std::size_t c = 0; c < table->header.size(); ++c)
    if (table->header[c] == "serial") serial_column = c;
  for (const csv_row& row : table->rows) {
    const std::string cell = serial_column ? row.fields[*serial_column] : "";
    std::optional<int64_t> serial;
    if (!cell.empty()) {
      const std::optional<int64_t> n = serial_in(cell);
      if (!n) {
        complain("%s:%d: serial: not a number: %s", csv.c_str(), row.line, cell.c_str());
        return false;
      }
      serial = n;
    }
    const bool programmed_row =
        serial ? serials.count(*serial) > 0
               : values.count(json_of_cells(own_cells(table->header, row.fields))) > 0;
    if (!programmed_row)
      fleet.push_back({radio_state::unprogrammed, serial, 0, "", false, row.line, {}});
  }
  return true;
}

// Whether the radio's programming came from this version of the template.
const char* template_text(const fleet_radio& r) {
  return !r.run ? "-" : r.older_template ? "older" : "same";
}

void print_table(const std::vector<fleet_radio>& fleet) {
  std::printf("%-10s %-16s %-8s %6s  %-20s %5s\n", "serial", "status", "template", "run",
              "programmed (UTC)", "line");
  for (const fleet_radio& r : fleet) {
    const std::string serial = r.serial ? std::to_string(*r.serial) : "-";
    const std::string run = r.run ? std::to_string(r.run) : "-";
    const std::string line = r.line ? std::to_string(r.line) : "";
    std::printf("%-10s %-16s %-8s %6s  %-20s %5s\n", serial.c_str(), text_of(r.state),
                template_text(r), run.c_str(), r.time.empty() ? "-" : os::masked(r.time).c_str(),
                line.c_str());
    for (const item_difference& d : r.differences) print_line(stdout, "    " + difference_line(d));
  }
}

// One line per difference, and one for a radio with none, as spreadsheets read it.
void print_csv(const std::vector<fleet_radio>& fleet) {
  std::fputs(csv_line({"serial", "status", "template", "run", "time", "line", "page", "name",
                       "item", "radio_values", "template_values"})
                 .c_str(),
             stdout);
  for (const fleet_radio& r : fleet) {
    const std::vector<std::string> head = {r.serial ? std::to_string(*r.serial) : "",
                                           text_of(r.state),
                                           template_text(r),
                                           r.run ? std::to_string(r.run) : "",
                                           r.time,
                                           r.line ? std::to_string(r.line) : ""};
    std::vector<std::string> row = head;
    if (r.differences.empty()) {
      row.resize(head.size() + 5);
      std::fputs(csv_line(row).c_str(), stdout);
    }
    for (const item_difference& d : r.differences) {
      row = head;
      row.insert(row.end(), {d.page, d.a.name, d.a.item, joined_values(d.a.values),
                             joined_values(d.b_values)});
      std::fputs(csv_line(row).c_str(), stdout);
    }
  }
}

int fleet(const command_args& args) {
  const std::string& path = args.text("TEMPLATE");
  if (is_standard_stream(path)) {
    complain("fleet needs the template's file: its name finds the radios programmed from it");
    return bad_input;
  }
  if (args.flag("--json") && args.flag("--csv-out")) {
    complain("--json and --csv-out are each a listing of its own");
    return bad_input;
  }
  data_set base;
  if (!load_data_set(base, path)) return bad_input;
  const template_origin origin = origin_of(base, path);
  const Settings* settings = args.settings->get();  // they say where the record is
  if (!settings) return run_failed;
  std::unique_ptr<journal::store> db = open_journal(*settings, true);
  if (!db) return run_failed;
  std::string error;
  const std::optional<std::vector<journal::template_radio>> radios =
      db->template_radios(origin.name, error);
  if (!radios) {
    complain("cannot read the service record: %s", error.c_str());
    return run_failed;
  }
  const std::vector<listed_page> pages = list_data_set(base);
  std::vector<fleet_radio> found;
  for (const journal::template_radio& radio : *radios)
    found.push_back(state_of(radio, base, pages, origin));
  const std::string& csv = args.text("--csv");
  if (!csv.empty() && !add_unprogrammed(csv, found, *radios)) return bad_input;
  if (args.flag("--json"))
    print_json_fleet(origin.name, origin.sha256, found);
  else if (args.flag("--csv-out"))
    print_csv(found);
  else
    print_table(found);
  const int written = finish_output();
  if (written != success) return written;
  for (const fleet_radio& r : found)
    if (r.state != radio_state::current) return run_failed;
  return success;
}

}  // namespace

template_origin origin_of(const data_set& set, const std::string& path) {
  if (is_standard_stream(path)) return {};
  const auto image = build_data_file(set);
  return {path.substr(path.find_last_of('/') + 1), journal::sha256_hex(image), "", false};
}

void give_origin(journal::run_record& r, const template_origin& origin) {
  r.template_name = origin.name;
  r.template_sha256 = origin.sha256;
  r.template_values = origin.values;
  r.reassigned = origin.reassigned;
}

row_cells own_cells(const std::vector<std::string>& header,
                    const std::vector<std::string>& fields) {
  row_cells cells;
  for (std::size_t c = 0; c < header.size() && c < fields.size(); ++c)
    if (header[c] != "port" && header[c] != "serial" && !fields[c].empty())
      cells.emplace_back(header[c], fields[c]);
  return cells;
}

const char* text_of(radio_state state) {
  switch (state) {
    case radio_state::current: return "current";
    case radio_state::drifted: return "drifted";
    case radio_state::older: return "older template";
    case radio_state::refused: return "refused";
    case radio_state::unprogrammed: return "never programmed";
  }
  return "";
}

const command_row fleet_command = {
    "fleet",
    "List the radios last programmed from a template: current, drifted (the items that "
    "differ), or from an older version of it (status 1 unless all are current)",
    fleet,
    {{"TEMPLATE", arg_kind::text,
      "The template data file; the radios whose last programming came from a file of its name "
      "are listed",
      true},
     {"--csv", arg_kind::text,
      "A CSV of the fleet's radios, as program --each takes it: its rows that no run programmed "
      "from the template are listed as never programmed (by serial, or by their own values for "
      "a row without one)",
      false},
     {"--json", arg_kind::flag,
      "List as JSON: the template, then each radio with its status, run and differences", false},
     {"--csv-out", arg_kind::flag,
      "List as CSV for spreadsheets (RFC 4180): a line per differing item, one for a radio "
      "without",
      false}}};

}  // namespace cli
