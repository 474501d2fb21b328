// The radio's unit identity (item 43): its manufacturer code, model code and
// serial number. A run asks for it once and keeps the reply as one of its items,
// so that whatever reports on the run (its table, its record) takes the radio's
// identity from what the run read, never from the data set.
#pragma once

#include <cstdint>
#include <optional>

#include "link/protocol.h"
#include "radio/run_outcome.h"

struct unit_identity {
  int manufacturer = 0, model = 0;
  int64_t serial = 0;
  bool operator==(const unit_identity&) const = default;
};

// The code of the unit identity item, "43".
extern const char unit_identity_item[];

// Asks the radio its unit identity: the item's outcome as a run keeps it, with
// the reply's values.
item_outcome read_identity(radio_session& radio);

// The identity the outcome of item 43 holds, decoded by the item's receive
// conversion in a data set of its own; none when the item was not read or its
// reply does not convert.
std::optional<unit_identity> identity_of(const item_outcome& item);

// The identity the run read (its item 43); none when it read none.
std::optional<unit_identity> identity_of(const run_outcome& run);
