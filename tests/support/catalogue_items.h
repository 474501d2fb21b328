// The field of a radio item in the page and item catalogue, by its item code.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "pages/catalogue.h"

namespace test {

// The item's field in its page's table; throws (failing the test) for an unknown code.
inline const field_spec* item_field(std::string_view code) {
  for (const form_spec* page = form_specs; page->fields != nullptr; ++page)
    for (const field_spec* f = page->fields; f->data != nullptr; ++f)
      if (code == f->item) return f;
  throw std::invalid_argument("no item " + std::string(code));
}

}  // namespace test
