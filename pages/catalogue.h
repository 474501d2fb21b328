// The page and item catalogue: the ten edit pages as static tables.
//
// form_specs holds the pages in menu order (menu code 301 + p opens form_specs[p])
// and ends with an all-zero entry. A page's field table is in cursor order and ends
// with an entry whose data pointer is null; the rules reach an item's further values
// as the entries that follow the item's own field. A page's fixed text table, where it has one,
// ends with a null text. The data pointers point into the screen copy ([0]) of the records.
//
// calc_fields_and_strings fills in the counts and must run once before they are used;
// nothing else of the tables changes. A field with an item code shows that radio
// item (convert/item_table.h): its first value, the fields after it its further ones.
#pragma once

#include <cstdint>

#include "pages/catalogue_types.h"

constexpr int page_count = 10;

extern form_spec form_specs[page_count + 1];
// The page window titles, without the "< %s >" frame.
extern const char* const form_titles[page_count];

// Counts each page's fields and fixed texts (at most 10000 each) into form_specs.
void calc_fields_and_strings();

// Where a field of the page tables is: its page and its entry in the page's table;
// page -1 for a field of none. The counts must be filled in.
struct field_place {
  int page = -1, index = -1;
};
field_place place_of(const field_spec& field);
