// The seven message logs: text files that a radio read or a programming run fills,
// one line per item, and that are shown to the user at fixed points of the run.
// They live in a folder private to the process (os/private_folder.h), never in
// the current folder, so no other user can put a link, a pipe or anything else
// where they are written. Each run starts its logs empty; they and their folder
// are deleted when the program ends. Nothing here draws on the screen: a log that
// cannot be created is reported by the run.
#pragma once

#include <array>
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

// The fixed file names, by slot.
extern const char* const file_name[LOG_SLOTS];

// The open logs of one owner's runs (the screen's radio link, a port's job): each
// slot's log, or none. The files are the folder's, one of each name: a slot opened
// again, here or by another owner, starts the file empty. Closed when destroyed.
class message_logs {
 public:
  message_logs() = default;
  ~message_logs() { close_all(); }
  message_logs(const message_logs&) = delete;
  message_logs& operator=(const message_logs&) = delete;

  // Creates (or empties) the log of a slot for reading and writing: true, or false
  // for a slot outside the seven or when the file cannot be created (errno tells
  // why).
  bool open(int slot);
  // The open log of the slot; null when it is closed or no slot.
  std::FILE* log(int slot) const;
  // Appends a line of text to the slot's log when the log is open.
  void line(int slot, const char* text);
  // Appends the line " %35s\n" with the name to the slot's log when the log is
  // open and there is a name.
  void name(int slot, const char* name);
  // Closes the slot's log; the file stays on disk.
  void close(int slot);
  // Closes every open log.
  void close_all();

 private:
  std::array<std::FILE*, LOG_SLOTS> stream_{};
};

// The folder is the process's own, not an owner's: the exit handler removes it
// however the program ends, and a forked child starts its own.

// The folder that holds this process's logs; empty before the first is opened.
std::string message_folder();

// Removes the log folders of this user's programs that were killed; opening the
// first log does it too. Run when the program starts.
void sweep_message_folders();

// Deletes the logs' files and their folder, ignoring errors. Run when the program
// (or a child of a command-line run) ends.
void remove_message_files();
