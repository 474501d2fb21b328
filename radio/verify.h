// Verifying a programming run against what the radio holds: every item whose
// change was sent and acknowledged is read back, and the values of the radio's
// reply are compared with the values of the change, one by one, every value of
// the item, as integers: no rendering and no tolerance, so that two ways of
// writing the same value never differ and a radio that kept its old value always
// does. Items the radio does not hold were never changed and are not read back.
//
// A difference is said in the page's terms: the values sent as the page shows
// them, and the values read back as it would show them after a read, converted by
// the item's own receive conversion in a copy of the data set, so that nothing
// read back reaches the data set (either copy).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/radio_software.h"
#include "link/protocol.h"
#include "radio/run_outcome.h"
#include "radio/run_view.h"

// What the reply to the read-back says of a programmed item: sent_back when it
// holds the values sent, else differs (or unread when the reply could not be had).
verify_result compare_read_back(const item_outcome& item, int16_t link_result,
                                const std::vector<int32_t>& returned);

// Reads back every item of the run that went out, storing each item's verify
// result and the values returned, and of each that differs its values as the
// page shows them; then, when the run has not read it, the unit identity
// (radio/identity.h), added to the run's items. Progress shows as a read does
// (dots, item count). Done when every one holds what was sent; failed when one
// differs or could not be read back; cancelled when the user ended it; none when
// the link failed (link_watch, said by the view) or an ending signal stopped it.
std::optional<run_result> verify_radio(const run_view& view, radio_session& radio,
                                       const data_set& set, run_outcome& run);

// Stores the values the item was sent with, and of one that differs those read
// back, as its page shows them; neither for an item no page shows. The screen
// copy of the data set is as it was sent; the read-back is converted in a copy.
void show_difference(const data_set& set, item_outcome& item, radio_software software);

// What the read-back of a programming run found, as its record says it: "passed"
// when the radio returned every change that went out, "failed" when it did not or
// the read-back was cut short, and "" when there was none (verify was not asked
// for, or the programming did not get through).
const char* verify_said(const run_outcome& run, bool verify);

// "Page: Name (code): sent -> read back", each side as the page shows it ("(blank)"
// for nothing): a reply the item's conversion refuses as "cannot be shown: " and
// its integers, and an item that was not read back as "could not be read back".
// An item no page shows is said in integers; where the page shows both sides
// alike, each is followed by its integers in brackets.
std::string difference_line(const item_outcome& item);

// The same difference as a row of the window that lists them: the item's name
// right-aligned in 35 columns, as the logs list items, then "  sent -> read
// back", in code page 437; never wider than the window's 78 columns (the padding
// goes first, then the end of the row, for "...").
std::string difference_row(const item_outcome& item);
