#include "cli/fleet_rows.h"

#include <cerrno>
#include <cstdlib>
#include <map>

#include "cli/data_set.h"
#include "cli/item_entry.h"
#include "cli/json_form.h"
#include "cli/outcome.h"
#include "files/csv.h"
#include "pages/listing.h"
#include "pages/whole_set.h"

namespace cli {

namespace {

// The most of a fleet's CSV that is read: some ten thousand rows of every item.
constexpr std::size_t csv_mib = 16;

// The columns of a fleet's header: the port's, the serial number's and the items'.
struct fleet_columns {
  std::size_t port;
  std::optional<std::size_t> serial;
  std::map<std::size_t, listing_place> items;
};

std::optional<fleet_columns> columns_of(const std::vector<std::string>& header,
                                        const std::vector<listed_page>& pages,
                                        const std::string& where) {
  std::optional<std::size_t> port;
  fleet_columns columns{0, std::nullopt, {}};
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (header[c] == "port") {
      port = c;
    } else if (header[c] == "serial") {
      columns.serial = c;
    } else if (const std::optional<listing_place> at = find_listed(pages, header[c])) {
      columns.items[c] = *at;
    } else {
      complain("%s: %s: no such item (a code as show lists it, or Page/Field)", where.c_str(),
               header[c].c_str());
      return std::nullopt;
    }
  }
  if (!port) {
    complain("%s: no port column", where.c_str());
    return std::nullopt;
  }
  columns.port = *port;
  return columns;
}

// The serial number of a cell, or none after a message.
std::optional<int64_t> serial_of(const std::string& cell, const std::string& where) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(cell.c_str(), &end, 10);
  if (*end || errno || v < 0 || cell[0] == '+') {
    complain("%s: serial: not a number: %s", where.c_str(), cell.c_str());
    return std::nullopt;
  }
  return v;
}

// The row's items entered into its data set, a copy of the template, and the set
// checked whole: false after the messages.
bool row_data_set(data_set& set, const csv_row& row, const std::vector<std::string>& header,
                  const fleet_columns& columns, const std::vector<listed_page>& pages, int level,
                  const std::string& where) {
  bool taken = true;
  for (const auto& [c, at] : columns.items)
    if (!row.fields[c].empty())
      taken = taken && enter_text(set, pages, at, header[c], row.fields[c], level, where);
  for (const set_failure& f : taken ? whole_set_failures(set) : std::vector<set_failure>{}) {
    complain("%s: %s", where.c_str(), failure_line(f).c_str());
    taken = false;
  }
  if (!taken) complain("%s: the row's data set is refused: nothing is programmed", where.c_str());
  return taken;
}

}  // namespace

std::optional<std::vector<fleet_row>> fleet_rows(const std::string& csv, const data_set& templ,
                                                 int level, const Settings& settings) {
  const std::optional<std::string> text = read_text_input(csv, csv_mib);
  if (!text) return std::nullopt;
  csv_fault fault;
  const std::optional<csv_table> table = read_csv(*text, fault);
  if (!table) {
    complain("%s:%d: %s", csv.c_str(), fault.line, fault.reason.c_str());
    return std::nullopt;
  }
  const std::vector<listed_page> pages = list_data_set(templ);
  const std::optional<fleet_columns> columns =
      columns_of(table->header, pages, csv + ":" + std::to_string(table->header_line));
  if (!columns) return std::nullopt;
  std::vector<fleet_row> rows;
  bool ok = true;
  for (const csv_row& row : table->rows) {
    const std::string where = csv + ":" + std::to_string(row.line);
    const std::string& port_cell = row.fields[columns->port];
    const std::vector<radio_port> port =
        port_cell.empty() ? std::vector<radio_port>{} : radio_ports({port_cell}, settings);
    if (port.empty()) {
      if (port_cell.empty()) complain("%s: no port", where.c_str());
      ok = false;
      continue;
    }
    fleet_row done{
        row.line, port[0], std::nullopt, templ, json_of_cells(own_cells(table->header, row.fields)),
        false};
    if (columns->serial && !row.fields[*columns->serial].empty()) {
      done.serial = serial_of(row.fields[*columns->serial], where);
      if (!done.serial) {
        ok = false;
        continue;
      }
    }
    ok = row_data_set(done.set, row, table->header, *columns, pages, level, where) && ok;
    rows.push_back(done);
  }
  if (!ok) return std::nullopt;
  return rows;
}

}  // namespace cli
