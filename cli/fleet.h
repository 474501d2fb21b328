// The radios of a fleet on one port, one after another, each known by its unit
// identity (item 43): the port asks for the next row's radio until the right one
// answers, so that no radio gets a row that is not its own.
#pragma once

#include <cstdint>
#include <optional>

#include "cli/radio_job.h"
#include "radio/identity.h"

namespace cli {

// The radio a row of a fleet waits for.
struct awaited_radio {
  int line;                       // the row's CSV line
  std::optional<int64_t> serial;  // the serial number the row names
  int before;                     // the line of the port's row before it; 0 for the first
  int last_line;                  // the line of the port's row programmed last; 0 for none
  std::optional<unit_identity> last;  // the radio that row programmed
};

// What came of the waiting: whether the row's radio answered, and the unit
// identity item of the radio last seen (as read_identity gives it), when one
// answered.
struct radio_found {
  bool right = false;
  std::optional<item_outcome> identity;
};

// Asks the radio on the port about once a second (a login, its software version
// and its unit identity) until one answers that the row may program: the one with
// the row's serial number, or, when the row names none, one that no port has
// taken in this run. Says each change of what it finds on the line ("the radio of
// line 2 is still connected"). Ends without the right radio when the device
// failed (said) or an ending signal came; the session is started when it ends
// with it.
radio_found await_radio(port_run& job, const awaited_radio& row, radio_claims& claims);

}  // namespace cli
