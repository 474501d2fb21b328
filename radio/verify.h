// Verifying a programming run against what the radio holds: every item whose
// change was sent and acknowledged is read back, and the values of the radio's
// reply are compared with the values of the change, one by one, every value of
// the item, as integers: no rendering and no tolerance, so that two ways of
// writing the same value never differ and a radio that kept its old value always
// does. Items the radio does not hold were never changed and are not read back.
// Nothing read back goes into the data set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/protocol.h"
#include "radio/run_outcome.h"
#include "radio/run_view.h"

// What the reply to the read-back says of a programmed item: sent_back when it
// holds the values sent, else differs (or unread when the reply could not be had).
verify_result compare_read_back(const item_outcome& item, int16_t link_result,
                                const std::vector<int32_t>& returned);

// Reads back every item of the run that went out, storing each item's verify
// result and the values returned, and then, when the run has not read it, the
// unit identity (radio/identity.h), added to the run's items. Progress shows as
// a read does (dots, item count). 1 when every one holds what was sent; 0 when
// one differs or could not be read back; -1 when the link failed (link_watch, said by the view) or an ending
// signal stopped it; RUN_CANCELLED when the user ended it.
int16_t verify_radio(const run_view& view, radio_session& radio, run_outcome& run);

// What the read-back of a programming run found, as its record says it: "passed"
// when the radio returned every change that went out, "failed" when it did not or
// the read-back was cut short, and "" when there was none (verify was not asked
// for, or the programming did not get through).
const char* verify_said(const run_outcome& run, bool verify);

// "Page: Name (code): sent values -> returned values", "... -> could not be read
// back" for an item that was not read back.
std::string difference_line(const item_outcome& item);
