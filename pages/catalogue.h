// The page and item catalogue: the ten edit pages as static tables.
//
// form_specs holds the pages in menu order (menu code 301 + p opens form_specs[p]),
// each with its title and the counts of its tables, all fixed at build time. A
// page's field table is in cursor order and ends with an entry that has no place;
// the rules reach an item's further values as the entries that follow the item's
// own field. A page's fixed text table, where it has one, ends with a null text.
// A field's place names its record and offset; value_in finds it in the screen
// copy of the data set a page is shown over. A field
// with an item code shows that radio item (convert/item_table.h): its first value,
// the fields after it its further ones.
#pragma once

#include <cstdint>

#include "pages/catalogue_types.h"

constexpr int page_count = 10;

extern const form_spec form_specs[page_count];

// Where a field of the page tables is: its page and its entry in the page's table;
// page -1 for a field of none.
struct field_place {
  int page = -1, index = -1;
};
field_place place_of(const field_spec& field);
// The index of the page's field whose value lies at the place, or -1.
int field_index(const form_spec& page, record_place place);
