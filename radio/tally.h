// What the items of a run came to, counted one way for every view of the run: the
// command line's table and the service record (and history, which lists it) give
// the same numbers because they all count with this.
#pragma once

#include "radio/run_outcome.h"

struct item_tally {
  int items = 0;      // the items exchanged: read, or read and programmed, each once
  int read = 0;       // of a read: read and converted
  int changed = 0;    // of a programming run: changed
  int unchanged = 0;  // found holding the values already, so not changed
  int skipped = 0;    // not held by the radio's software
  int left_out = 0;   // changed without a value the radio's software cannot hold
  // An exchange that failed, a change the radio refused, a change the read-back
  // did not return, and an item that failed the check before programming.
  int failed = 0;
};

// Whether an item of the run counts among its items: every item of a read; of a
// programming run every item it programs, and the radio type query when it failed
// (which ended the run). The unit identity that a programming run reads never
// counts: what came of it only says whether the radio's identity is known.
bool counted(const item_outcome& item, bool read);

// The counts of a reading (read) or programming run.
item_tally tally_of(const run_outcome& run, bool read);

// The type the radio reported in the run: the reply to its radio type item, read
// or asked without fault; 0 when none.
int reported_type(const run_outcome& run);
