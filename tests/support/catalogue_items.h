// A radio item of the item table, and the field of the pages that shows it, by
// its code.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "convert/item_table.h"
#include "pages/catalogue.h"

namespace test {

// The item of the code in a data set; throws (failing the test) for an unknown code.
inline item_ref item_field(data_set& set, std::string_view code) {
  if (const item_ref item = find_item(set, code)) return item;
  throw std::invalid_argument("no item " + std::string(code));
}

// The field that shows the item on its page; throws for an unknown code.
inline const field_spec* page_field(std::string_view code) {
  for (const form_spec& page : form_specs)
    for (const field_spec* f = page.fields; f->place; ++f)
      if (code == f->item) return f;
  throw std::invalid_argument("no item " + std::string(code));
}

}  // namespace test
