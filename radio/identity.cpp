#include "radio/identity.h"

#include "convert/item_table.h"
#include "convert/reply.h"
#include "data/records.h"
#include "radio/items.h"

const char unit_identity_item[] = "43";

item_outcome read_identity(radio_session& radio) {
  const item_ref item = find_item(unit_identity_item);
  item_outcome o = outcome_of(item);
  const link_reply reply = ask_item(radio, item);
  o.result = reply.result;
  if (o.result == LINK_OK) o.read = numbers_of(reply.text);
  return o;
}

std::optional<unit_identity> identity_of(const item_outcome& item) {
  if (item.code != unit_identity_item || item.result != LINK_OK) return std::nullopt;
  // The conversion stores into the radio copy of a data set of its own.
  data_set scratch;
  const item_ref ref = find_item(scratch, unit_identity_item);
  read_state read{};
  if (!receive_values(ref, item.read, read)) return std::nullopt;
  return unit_identity{get_i16(ref.radio("manufacturer")), get_i16(ref.radio("model")),
                       static_cast<uint32_t>(get_i32(ref.radio("serial")))};
}

std::optional<unit_identity> identity_of(const run_outcome& run) {
  const item_outcome* item = run.find(unit_identity_item);
  return item ? identity_of(*item) : std::nullopt;
}
