#include "radio/held_before.h"

#include <algorithm>

#include "convert/item_table.h"
#include "data/default_data.h"
#include "data/record_kinds.h"
#include "radio/items.h"

std::optional<held_before> held_before_of(const run_outcome& run, radio_software software) {
  held_before held;
  set_default_data(held.values, 1, copy::screen);
  set_default_data(held.values, 1, copy::radio);
  read_state read{software};
  bool programmed = false;
  // In the order a read takes the items, since a conversion may reach the values
  // of an item taken before it.
  for (const int16_t group : {GROUP_NETWORK, GROUP_FLEET, GROUP_UNIT})
    for (const radio_item& row : radio_items()) {
      if (row.group != group) continue;
      for (int k = 0; k < std::max<int>(row.entries, 1); ++k) {
        const item_ref item{&row, k, &held.values};
        const item_outcome* outcome = run.find(item.code());
        if (!outcome || outcome->read.empty()) continue;
        if (row.receive && !receive_values(item, outcome->read, read)) continue;
        held.items.push_back(item.code());
        programmed = programmed || (is_programmed_item(row) && row.transmit);
      }
    }
  if (!programmed) return std::nullopt;
  return held;
}
