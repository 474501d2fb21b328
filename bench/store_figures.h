// What the service record costs on each store, SQLite and PostgreSQL (a private
// server of the bench's own, syncing its writes): the time to keep a run's
// record (open the store, add the record, close it, as each run does) with 1000
// and with 100000 records in it, and as a part of the run it records; and the
// time of history --serial and --ident, in the process and as the command,
// over the 100000 records, beside the time to find one record by its id.
// Each figure is the median of several runs.
#pragma once

#include <functional>
#include <string>

namespace bench {

// The median wall time of several calls of f, in seconds; negative when one fails.
double median_seconds(const std::function<bool()>& f);

// Runs SQL on the SQLite database at path behind the program's back: false after
// a message when it fails.
bool sqlite_sql(const std::string& path, const std::string& sql);

// Prints the figures, run_seconds being the time of the run a record records,
// measured by the caller: false when a store cannot be measured.
bool measure_stores(double run_seconds);

}  // namespace bench
