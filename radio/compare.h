// The comparison after a radio read: one line in the open log for every fleet and
// network item whose value in the radio copy differs from the screen copy, with
// the item's name, the screen value and the radio value in fixed columns. Only
// items that are both read and programmed are compared; unit data is not.
//
// A field's values are those of a data set: its radio value is read from the radio
// copy of the record that holds the field (radio_copy_of), whichever page shows it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "pages/catalogue.h"

// Writes the lines of the fleet page's items, the page found among pages.
// Write errors are ignored; returns 1.
int16_t compare_fleets(FILE* log, data_set& set, std::span<const form_spec> pages = form_specs);

// Writes the lines of the network pages' items. Write errors are ignored; returns 1.
int16_t compare_networks(FILE* log, data_set& set, std::span<const form_spec> pages = form_specs);
