// Reading a radio (menu code 201): every readable item of the connected radio goes
// into the radio copy of the records, page by page through the catalogue (network
// pages first, then the fleet page, then the unit pages). Items that fail are
// listed in rx_conv.txt, items the radio does not hold also in rx_warn.txt; the
// radio's fleet and network data are compared with the screen's in rx_comp.txt.
// The logs are shown, and the data set the user chooses is copied, whole records
// at a time, into the screen copy.
//
// The run assumes the radio frame has reached the radio (radio_session::start) and
// closes nothing: the frame closes the logs and ends the session afterwards.
#pragma once

#include <cstdint>

#include "data/data_set.h"
#include "radio/run_outcome.h"
#include "radio/run_view.h"

// The whole run: 1 on success (also when no data set is taken); 0 when a log or
// the default data cannot be set up, when an ending signal stopped it, or when
// the link failed (link_watch, radio/items.h). run gets an entry for every item
// asked for, with the reply's values; the logs are written from it. A data set
// taken over is marked saved in `data` when one is given.
int16_t read_run(const run_view& view, radio_session& radio, run_outcome& run,
                 DataSet* data = nullptr);

// Copies the radio copy of a data set into the screen copy and says so; 1, or 0
// for a value that names no data set (nothing is copied).
int16_t take_data_set(const run_view& view, int set);
