// Programming a radio (menu code 202): the screen copy of the data set goes into
// the connected radio. The run asks the radio its type (item 93) and stores it,
// runs the whole-set check and sends nothing while any item fails it (the
// failures are listed in tx_conv.txt), then walks the unit, fleet and network
// items of the item table: each item the radio takes is read and then changed to the value text of
// its transmit conversion. Items the radio's software does not hold, and changes
// it refuses so after the read (item_outcome::change_refused), are listed in
// tx_warn.txt and skipped; items sent without a value the radio's software cannot
// hold (a preset's call type on the earlier software) are listed in tx_errs.txt;
// any other failure ends the run at that item, and so do a failed link
// (link_watch, radio/items.h) and the user between two items.
//
// As with reading, the frame reaches the radio first and closes the logs it gave
// and ends the session afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "radio/items.h"
#include "radio/run_view.h"

// How a run programs. With only_changed, an item whose values the radio returns on
// the read before its change (compared as numbers) are the values the change
// would send is not changed: its outcome is marked unchanged.
struct program_options {
  bool only_changed = false;
  bool verify = false;  // read the radio back afterwards (radio/verify.h)
  // The unit identity read before the run (radio/identity.h), kept as the run's
  // first item; without it a run with verify reads it with the read-back.
  std::optional<item_outcome> identity = std::nullopt;
  // When given, only the items of these codes are read and changed; the others
  // are left alone.
  std::optional<std::vector<std::string>> only_items = std::nullopt;
};

// The whole run and the outcome of every item exchanged, the radio type query
// first (after the identity given), with the values read before each change and the values sent.
// With verify the radio is read back afterwards (radio/verify.h): the items it holds otherwise are
// listed in tx_verify.txt, which is shown, and fail the run. Its result is done when every item was
// programmed or skipped with a warning (and, with verify, the radio holds what was sent), cancelled
// when the user ended it, else failed.
run_outcome program_run(const run_view& view, radio_session& radio, message_logs& logs,
                        data_set& set, program_options options = {});

// The code of the radio type item, "93".
extern const char radio_type_item[];

// Asks the radio its type and stores it as the screen copy's radio type in the
// data set: the query's outcome, with the reply's values, result 1 when the type
// is one of the radio type table, else 0 with type 0 stored (and "Couldn't
// determine radio type" noticed).
item_outcome determine_radio_type(const run_view& view, radio_session& radio, data_set& set);

// The whole-set check (pages/whole_set.h) of the data set: the rules of every page
// and the pre-programming checks of every item; each failing item is one of run's
// check_failures and a line of the logs' tx_conv.txt with its name, as the other
// logs list items; tx_conv.txt is shown. True when none failed. No radio traffic.
bool check_screen_data(const run_view& view, message_logs& logs, data_set& set, run_outcome& run);
