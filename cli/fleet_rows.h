// The rows of program --each: a CSV of radios, each row the template data set
// with its own items entered, checked whole before any radio is reached.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/radio_job.h"
#include "data/records.h"

namespace cli {

// One row of a --each file: the radio of its port, its data set and serial number.
struct fleet_row {
  int line;
  radio_port port;
  std::optional<int64_t> serial;
  data_set set;
  std::string values;       // its own values as the record keeps them (cli/json_form.h)
  bool reassigned = false;  // given a number the record gives another radio, on purpose
};

// The rows of the CSV at csv ("-": standard input; files/csv.h), each a copy of
// the template data set with its row's items entered at the level (an empty cell
// keeps the template's value) and checked whole: none after a message naming
// the line when the CSV or any row fails, so that nothing is programmed.
std::optional<std::vector<fleet_row>> fleet_rows(const std::string& csv, const data_set& templ,
                                                 int level, const Settings& settings);

}  // namespace cli
