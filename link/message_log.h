// The seven message logs: text files that a radio read or a programming run fills,
// one line per item, and that are shown to the user at fixed points of the run.
// They live in a folder private to the process (os/private_folder.h), never in
// the current folder, so no other user can put a link, a pipe or anything else
// where they are written. Each run starts its logs empty; they and their folder
// are deleted when the program ends. Nothing here draws on the screen: a log that
// cannot be created is reported by the run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

enum log_slot : int {
  LOG_RX_CONV,    // items whose read failed
  LOG_RX_COMP,    // the fleet and network comparison
  LOG_RX_WARN,    // items the radio does not hold, when reading
  LOG_TX_CONV,    // items whose pre-programming check failed
  LOG_TX_ERRS,    // reserved: stays empty
  LOG_TX_WARN,    // items the radio does not hold, when programming
  LOG_TX_VERIFY,  // items the radio holds otherwise than programmed
  LOG_SLOTS
};

// The open log of each slot, null when closed; and the fixed file names.
extern FILE* stream[LOG_SLOTS];
extern const char* const file_name[LOG_SLOTS];

// Creates (or empties) the log of a slot for reading and writing. 1, or 0 for a
// slot outside 0 to 5 or when the file cannot be created (errno tells why).
int16_t open_message_file(int slot);

// The folder that holds this process's logs; empty before the first is opened.
std::string message_folder();

// Removes the log folders of this user's programs that were killed; opening the
// first log does it too. Run when the program starts.
void sweep_message_folders();

// Appends a line of text to the slot's log when the log is open.
void log_line(int slot, const char* text);

// Appends the line " %35s\n" with the name to the slot's log when the log is open
// and there is a name.
void log_name(int slot, const char* name);

// Closes every open log and sets every slot to null; the files stay on disk.
void close_message_files();

// Closes the logs and deletes them and their folder, ignoring errors; returns 1.
// Run when the program (or a child of a command-line run) ends.
int16_t remove_files();
