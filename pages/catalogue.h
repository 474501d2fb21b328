// The page and item catalogue: the ten edit pages as static tables.
//
// form_specs holds the pages in menu order (menu code 301 + p opens form_specs[p])
// and ends with an all-zero entry. A page's field table is in cursor order and ends
// with an entry whose data pointer is null; an item's further values are the entries
// that follow the item's own field, so conversions and rules reach them as field + 1,
// field + 2 and so on. A page's fixed text table, where it has one, ends with a null
// text. The data pointers point into the screen copy ([0]) of the records.
//
// calc_fields_and_strings fills in the counts and must run once before they are used.
// Apart from the counts, only the prompt of the hunt channel count field changes: its
// pre-programming check points it at a text that names the failure.
#pragma once

#include <cstdint>

#include "data/catalogue_types.h"

constexpr int page_count = 10;

extern form_spec form_specs[page_count + 1];
// The page window titles, without the "< %s >" frame.
extern const char* const form_titles[page_count];

// Counts each page's fields and fixed texts (at most 10000 each) into form_specs.
void calc_fields_and_strings();
