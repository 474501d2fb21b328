// A radio item of the item table by its code.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "convert/item_table.h"

namespace test {

// The item of the code; throws (failing the test) for an unknown code.
inline item_ref item_field(std::string_view code) {
  if (const item_ref item = find_item(code)) return item;
  throw std::invalid_argument("no item " + std::string(code));
}

}  // namespace test
