// The radios of a fleet on one port, one after another, each known by its unit
// identity (item 43): the port asks for the next row's radio until the right one
// answers, so that no radio gets a row that is not its own.
#pragma once

#include <cstdint>
#include <optional>

#include "cli/radio_job.h"

namespace cli {

// The unit identity the radio reports, or none after a message.
std::optional<unit_identity> read_identity(radio_session& radio);

// The radio a row of a fleet waits for.
struct awaited_radio {
  int line;                       // the row's CSV line
  std::optional<int64_t> serial;  // the serial number the row names
  int before;                     // the line of the port's row before it; 0 for the first
  std::optional<unit_identity> before_radio;  // the radio that row programmed
};

// Asks the radio on the port about once a second (a login, its software version
// and its unit identity) until one answers that the row may program: the one with
// the row's serial number, or, when the row names none, one that no port has
// taken in this run. Says each change of what it finds on the line ("the radio of
// line 2 is still connected"). The radio's identity, the session started; none
// when the device failed (said) or an ending signal came.
std::optional<unit_identity> await_radio(radio_session& radio, const radio_port& port,
                                         const awaited_radio& row, radio_claims& claims);

}  // namespace cli
