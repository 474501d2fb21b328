// The service record of the command line's runs (journal/service_record.h), in
// the database that the settings' [journal] path names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cli/radio_job.h"
#include "journal/service_record.h"
#include "radio/items.h"

namespace cli {

// The database of the settings loaded: null when [journal] path is off (saying so
// when tell_off) or it cannot be opened (after a message).
std::unique_ptr<journal::service_record> open_journal(bool tell_off);

// What the record of a run on a radio says besides what the run returned.
struct run_summary {
  const char* kind;       // "read" or "program"
  std::string data_file;  // the file read into, or programmed
  int access_level;       // 0 low, 1 high
  bool ok;                // the run's result
  std::string verify;     // "passed", "failed", or empty when it did not run
};

// The record of a run: the radio as the screen copy holds it after the run
// (software version, manufacturer, serial number and own number) and the type it
// reported, the data image given (the image sent or read), the counts of the
// items from what the run returned, each failed item with its code, and the
// result. keep_record adds it; a record that cannot be written is said as a
// warning of the run, whose result stays.
journal::run_record record_of(const run_summary& s, const radio_port& port,
                              const port_outcome& outcome, const run_outcome& run,
                              const std::vector<uint8_t>& image);
void keep_record(journal::run_record r);

}  // namespace cli
