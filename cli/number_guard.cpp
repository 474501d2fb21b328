#include "cli/number_guard.h"

#include <map>
#include <memory>
#include <tuple>

#include "cli/journal.h"
#include "cli/outcome.h"
#include "shell/number_holders.h"
#include "shell/service_record.h"

namespace cli {

namespace {

// Whether no two rows give one number: false after a message naming both lines
// of each pair.
bool rows_apart(const std::vector<row_number>& rows, const std::string& csv) {
  struct key_less {
    bool operator()(const journal::fleet_ident& a, const journal::fleet_ident& b) const {
      return std::tie(a.prefix, a.fleet, a.ident) < std::tie(b.prefix, b.fleet, b.ident);
    }
  };
  std::map<journal::fleet_ident, int, key_less> first_line;
  bool apart = true;
  for (const row_number& row : rows) {
    if (row.number.ident == 0) continue;
    const auto [at, fresh] = first_line.emplace(row.number, row.line);
    if (fresh) continue;
    complain("%s:%d and %s:%d both give %s: nothing is programmed", csv.c_str(), at->second,
             csv.c_str(), row.line, number_text(row.number).c_str());
    apart = false;
  }
  return apart;
}

}  // namespace

std::optional<std::set<int>> check_numbers(const std::vector<row_number>& rows,
                                           const std::string& csv, const Settings& settings,
                                           bool reassign) {
  if (!rows_apart(rows, csv)) return std::nullopt;
  if (journal_path(settings).empty()) return std::set<int>{};
  const std::unique_ptr<journal::store> db = open_journal(settings, false);
  if (!db) {
    if (reassign) return std::set<int>{};
    complain("the numbers cannot be checked against the service record: nothing is programmed "
             "(--reassign programs without the check)");
    return std::nullopt;
  }
  std::set<int> reassigned;
  bool ok = true;
  for (const row_number& row : rows) {
    std::string error;
    const std::optional<journal::run_record> other =
        other_holder(*db, row.number, row.serial.value_or(-1), error);
    if (!error.empty()) {
      complain("cannot read the service record: %s", error.c_str());
      return std::nullopt;
    }
    if (!other) continue;
    const std::string held = number_text(row.number) + " is recorded for serial " +
                             std::to_string(other->serial) + " (run " + std::to_string(other->id) +
                             ", " + day_of(*other) + ")";
    if (reassign) {
      complain("%s:%d: %s: given to the row's radio all the same (--reassign)", csv.c_str(),
               row.line, held.c_str());
      reassigned.insert(row.line);
      continue;
    }
    complain("%s:%d: %s%s: nothing is programmed (--reassign gives it all the same)", csv.c_str(),
             row.line, held.c_str(),
             row.serial ? "" : ", and the row names no serial number to tell it from that radio");
    ok = false;
  }
  if (!ok) return std::nullopt;
  return reassigned;
}

}  // namespace cli
