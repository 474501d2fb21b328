// What a programming run found in the radio before it changed it, from the run's
// outcome: the values each item returned on the read before its change, taken
// into a data set as a read takes them, so that the radio can be put back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "convert/radio_software.h"
#include "data/records.h"
#include "radio/run_outcome.h"

struct held_before {
  // The radio copy holds the values read; every other value is the default set's.
  data_set values;
  // The codes of the items read before their change, in the item table's order:
  // those whose values the radio copy took, and those whose values a
  // programming run makes from the other items' (no receive conversion).
  std::vector<std::string> items;
};

// What the run read before its changes, the radio's software as given; none when
// it read no item that programming sends.
std::optional<held_before> held_before_of(const run_outcome& run, radio_software software);
