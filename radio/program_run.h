// Programming a radio (menu code 202): the screen copy of the data set goes into
// the connected radio. The run asks the radio its type (item 93) and stores it,
// runs the whole-set check and sends nothing while any item fails it (the
// failures are listed in tx_conv.txt), then walks the unit, fleet and network
// pages: each item the radio takes is read and then changed to the value text of
// its transmit conversion. Items the radio's software does not hold are listed in
// tx_warn.txt and skipped; any other failure ends the run at that item, and so
// does a failed link (link_watch, radio/items.h).
//
// As with reading, the frame reaches the radio first and closes the logs and
// ends the session afterwards.
#pragma once

#include <cstdint>

#include "radio/run_outcome.h"
#include "radio/run_view.h"

// The whole run: 1 when every item was programmed or skipped with a warning. run
// gets an entry for every check that failed, then for every item exchanged, with
// the values read before the change and the values sent; the logs are written
// from it.
int16_t program_run(const run_view& view, radio_session& radio, run_outcome& run);

// Asks the radio its type and stores it as the screen copy's radio type: 1 when
// the type is one of the radio type table, else 0 with type 0 stored (and
// "Couldn't determine radio type" noticed).
int16_t determine_radio_type(const run_view& view, radio_session& radio);

// The whole-set check (pages/whole_set.h): the rules of every page and the
// pre-programming checks of every item; each failing item is added to run, and is
// a line of tx_conv.txt, "Page: Field (item): value: reason" (its failure name);
// tx_conv.txt is shown. 1 when none failed. No radio traffic.
int16_t check_screen_data(const run_view& view, run_outcome& run);
