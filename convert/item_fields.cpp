#include "convert/item_fields.h"

#include <cstddef>

int entry_of(const void* p, const uint8_t* screen, const entry_table& t) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const auto first = reinterpret_cast<std::uintptr_t>(screen) + t.at;
  if (at < first || (at - first) % t.size != 0) return -1;
  const std::size_t k = (at - first) / t.size;
  return k < static_cast<std::size_t>(t.count) ? static_cast<int>(k) : -1;
}
