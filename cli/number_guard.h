// One number per radio: the rows of program --each are checked, before any radio
// is reached, for two rows that would give one fleet's number to two radios, and
// for a row whose number the service record gives another radio of its fleet.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "journal/record.h"
#include "shell/settings.h"

namespace cli {

// A row of a fleet's CSV as the check sees it: its line, the serial number it
// names, and the number its data set gives the radio.
struct row_number {
  int line;
  std::optional<int64_t> serial;
  journal::fleet_ident number;
};

// Checks the rows of the CSV csv (as messages name it) against each other and
// those that name a serial number against the record of the settings: none after
// a message for each row refused (nothing is to be programmed then). A number
// the record gives another radio is refused unless reassign, and then taken: the
// lines of the rows that take one are given. With the record off only the rows
// are checked; a record that cannot be read refuses them all unless reassign.
std::optional<std::set<int>> check_numbers(const std::vector<row_number>& rows,
                                           const std::string& csv, const Settings& settings,
                                           bool reassign);

// The check of a row that names no serial number, made once its radio has
// answered with its serial number and before anything is sent to it.
struct number_verdict {
  bool allowed = true;
  bool reassigned = false;  // allowed with reassign, the number being another radio's
  std::string said;         // why it is refused, or that it is taken all the same
};
number_verdict check_number_at_radio(const journal::fleet_ident& n, int64_t serial,
                                     const Settings& settings, bool reassign);

}  // namespace cli
