// A programming run on one port, as program and restore make it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/drift.h"
#include "cli/radio_job.h"
#include "data/records.h"
#include "radio/program_run.h"

namespace cli {

// How a programming run on each port goes.
struct program_choice {
  bool verify;
  program_options options;
  int level;
  // The radio's unit identity (radio/identity.h) as read already, the radio
  // reached (a fleet's row, its radio awaited); none: the run reaches the radio
  // and reads it before anything else.
  std::optional<item_outcome> identity = std::nullopt;
  // The serial number the radio must have: one with another, or whose identity
  // cannot be read, is sent nothing.
  std::optional<int64_t> serial = std::nullopt;
  // The run of the service record whose before-image this run programs back;
  // 0 for none.
  int64_t restores = 0;
  template_origin origin = {};  // the template, and a fleet row's own values
  bool reassign = false;        // a fleet's row may take a number the record gives another radio
};

// Programs the data set (a copy of it, which the run completes: the radio type,
// the count of hunt channels) into the radio on the job's port, says what came
// of its items, and keeps the run in the service record (the data file at path;
// empty for none): the port's outcome.
port_outcome program_radio(port_run& job, const std::string& path, const program_choice& choice,
                           const data_set& set);

}  // namespace cli
