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
// against the record of the settings: none after a message for each row refused
// (nothing is to be programmed then). A number the record gives another radio is
// refused unless reassign, and then taken: the lines of the rows that take one
// are given. A row that names no serial number cannot be told from the radio
// the record names, so it is refused alike. With the record off, only the rows
// are checked; a record that cannot be read refuses all unless reassign.
std::optional<std::set<int>> check_numbers(const std::vector<row_number>& rows,
                                           const std::string& csv, const Settings& settings,
                                           bool reassign);

}  // namespace cli
