// The six message logs: text files in the current folder that a radio read or a
// programming run fills, one line per item, and that are shown to the user at
// fixed points of the run. Each run starts its logs empty; they are deleted when
// the program ends. Nothing here draws on the screen: a log that cannot be
// created is reported by the run.
#pragma once

#include <cstdint>
#include <cstdio>

#include "data/catalogue_types.h"

enum log_slot : int {
  LOG_RX_CONV,  // items whose read failed
  LOG_RX_COMP,  // the fleet and network comparison
  LOG_RX_WARN,  // items the radio does not hold, when reading
  LOG_TX_CONV,  // items whose pre-programming check failed
  LOG_TX_ERRS,  // reserved: stays empty
  LOG_TX_WARN,  // items the radio does not hold, when programming
  LOG_SLOTS
};

// The open log of each slot, null when closed; and the fixed file names.
extern FILE* stream[LOG_SLOTS];
extern const char* const file_name[LOG_SLOTS];

// Creates (or empties) the log of a slot for reading and writing. 1, or 0 for a
// slot outside 0 to 5 or when the file cannot be created (errno tells why).
int16_t open_message_file(int slot);

// Appends the item's line, " %35s\n" with its log name, to the slot's log when
// the log is open and the item has a name.
void log_item(int slot, const field_spec& field);

// Appends the line " %35s\n" with the name to the slot's log when the log is open
// and there is a name.
void log_name(int slot, const char* name);

// Closes every open log and sets every slot to null; the files stay on disk.
void close_message_files();

// Deletes all six files, ignoring errors; returns 1. Run when the program ends.
int16_t remove_files();
