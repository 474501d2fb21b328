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

// The store of the settings, for the check: null when the record is off (off
// true) or cannot be opened (said).
std::unique_ptr<journal::store> record_for_check(const Settings& settings, bool& off) {
  off = journal_path(settings).empty();
  return off ? nullptr : open_journal(settings, false);
}

// What the record says of n for the radio serial: "N is recorded for serial S
// (run R, DAY)", empty when no other radio holds it; none with why in error
// when the record cannot be read.
std::optional<std::string> holder_said(journal::store& db, const journal::fleet_ident& n,
                                       int64_t serial, std::string& error) {
  const std::optional<journal::run_record> other = other_holder(db, n, serial, error);
  if (!error.empty()) {
    error = "cannot read the service record: " + error;
    return std::nullopt;
  }
  if (!other) return "";
  return number_text(n) + " is recorded for serial " + std::to_string(other->serial) + " (run " +
         std::to_string(other->id) + ", " + day_of(*other) + ")";
}

constexpr char unchecked[] =
    "the numbers cannot be checked against the service record (--reassign programs without "
    "the check)";

}  // namespace

std::optional<std::set<int>> check_numbers(const std::vector<row_number>& rows,
                                           const std::string& csv, const Settings& settings,
                                           bool reassign) {
  if (!rows_apart(rows, csv)) return std::nullopt;
  bool off = false;
  const std::unique_ptr<journal::store> db = record_for_check(settings, off);
  if (!db) {
    if (off || reassign) return std::set<int>{};
    complain("%s: nothing is programmed", unchecked);
    return std::nullopt;
  }
  std::set<int> reassigned;
  bool ok = true;
  for (const row_number& row : rows) {
    if (!row.serial) continue;  // checked once its radio answers
    std::string error;
    const std::optional<std::string> held = holder_said(*db, row.number, *row.serial, error);
    if (!held) {
      complain("%s", error.c_str());
      return std::nullopt;
    }
    if (held->empty()) continue;
    if (reassign) {
      complain("%s:%d: %s: given to the row's radio all the same (--reassign)", csv.c_str(),
               row.line, held->c_str());
      reassigned.insert(row.line);
      continue;
    }
    complain("%s:%d: %s: nothing is programmed (--reassign gives it all the same)", csv.c_str(),
             row.line, held->c_str());
    ok = false;
  }
  if (!ok) return std::nullopt;
  return reassigned;
}

number_verdict check_number_at_radio(const journal::fleet_ident& n, int64_t serial,
                                     const Settings& settings, bool reassign) {
  bool off = false;
  const std::unique_ptr<journal::store> db = record_for_check(settings, off);
  if (!db) {
    if (off || reassign) return {};
    return {false, false, std::string(unchecked) + ": nothing sent"};
  }
  std::string error;
  const std::optional<std::string> held = holder_said(*db, n, serial, error);
  if (!held) return {false, false, error + ": nothing sent"};
  if (held->empty()) return {};
  const std::string radio = "the row's radio, serial " + std::to_string(serial);
  if (reassign) return {true, true, *held + ": given to " + radio + " all the same (--reassign)"};
  return {false, false, *held + ": " + radio + ", gets nothing (--reassign gives it all the same)"};
}

}  // namespace cli
