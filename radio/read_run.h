// Reading a radio (menu code 201): every readable item of the connected radio goes
// into the radio copy of a data set, item by item through the item table (the
// network items first, then the fleet's, then the unit's). Items that fail are
// listed in rx_conv.txt, items the radio does not hold also in rx_warn.txt; the
// radio's fleet and network data are compared with the screen's in rx_comp.txt.
// The logs are shown, and the data set the user chooses is copied, whole records
// at a time, into the screen copy. The user may end the run between two items
// (run_view::cancelled).
//
// The run assumes the radio frame has reached the radio (radio_session::start) and
// closes nothing: the frame closes the logs it gave and ends the session afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "data/data_set.h"
#include "radio/items.h"
#include "radio/run_view.h"

// The whole run and the outcome of every item read. Its result is done on success
// (also when no data set is taken, and when items failed); failed when a log or the
// default data cannot be set up, when an ending signal stopped it, or when the
// link failed (link_watch, radio/items.h); cancelled when the user ended it
// (nothing is taken then). A data set taken over is marked saved in `data` when
// one is given.
run_outcome read_run(const run_view& view, radio_session& radio, message_logs& logs, data_set& set,
                     DataSet* data = nullptr);

// Copies the radio copy of the chosen records (a data_set_choice) into the screen
// copy and says so, and then how many of the failed items of the read (items)
// keep their default values there, when any do; true, or false for a value that
// names no records (nothing is copied).
bool take_data_set(const run_view& view, data_set& set, int chosen,
                   const std::vector<item_outcome>& items);
