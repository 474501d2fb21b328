// The service record of the command line's runs (journal/service_record.h), in
// the database that the settings' [journal] path names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "journal/service_record.h"

namespace cli {

// The database of the settings loaded: null when [journal] path is off (saying so
// when tell_off) or it cannot be opened (after a message).
std::unique_ptr<journal::service_record> open_journal(bool tell_off);

// What a run on a radio did, as the record keeps it.
struct run_summary {
  std::string kind;  // "read" or "program"
  std::string port, device, data_file;
  int access_level = 0;
  int items = 0, warnings = 0;  // exchanged, and skipped as not held
  bool ok = false;
  std::string verify;  // "passed", "failed", or empty when it did not run
};

// The record of a run: the radio as the screen copy holds it after the run (type,
// software version, manufacturer, serial number and own number), the data image
// given (the image sent or read), the counts and the result. A record that cannot
// be written is said as a warning of the run; the run's result stays.
journal::run_record record_of(const run_summary& s, const std::vector<uint8_t>& image);
void keep_record(journal::run_record r);

}  // namespace cli
