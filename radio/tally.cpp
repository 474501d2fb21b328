#include "radio/tally.h"

#include "convert/item_table.h"
#include "radio/identity.h"
#include "radio/program_run.h"

bool counted(const item_outcome& item, bool read) {
  if (read) return true;
  if (item.code == unit_identity_item) return false;
  return item.code != radio_type_item || item_failed(item);
}

item_tally tally_of(const run_outcome& run, bool read) {
  item_tally t;
  for (const item_outcome& item : run.items) {
    if (!counted(item, read)) continue;
    ++t.items;
    if (item.result == LINK_OK) {
      ++(read ? t.read : item.unchanged ? t.unchanged : t.changed);
      t.left_out += item.value_left_out;
    } else if (item.result == LINK_NOT_HELD && !item.change_refused) {
      ++t.skipped;
    } else {
      ++t.failed;
    }
    t.failed += read_back_failed(item);
  }
  t.failed += static_cast<int>(run.check_failures.size());
  return t;
}

int reported_type(const run_outcome& run) {
  const item_outcome* type = run.find(radio_type_item);
  if (!type || type->result != LINK_OK || type->read.empty()) return 0;
  return static_cast<int16_t>(type->read.front());
}
