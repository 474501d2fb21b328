#include "rules/page_context.h"

#include <cstdint>

record_place current_place(const Form* form) {
  const data_set& set = set_of(form);
  const void* at = form->fields[static_cast<std::size_t>(form->curfld)].data;
  const int r = set.record_of(at);
  if (r < 0) return {};
  const auto record = static_cast<record_id>(r);
  return {record, static_cast<int16_t>(static_cast<const uint8_t*>(at) -
                                       set.copy_of(record, copy::screen))};
}
