// What fleet costs: radioprog fleet over the records of 10000 radios programmed
// from one template, each with its own values, one in ten of them drifted, in
// the SQLite store; beside it history --csv of the same records, as the
// command that reads them all. Each figure is the median of several runs.
#pragma once

namespace bench {

// Prints the figures: false when they cannot be measured.
bool measure_fleet_listing();

}  // namespace bench
