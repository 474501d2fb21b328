// The radio's side of the dialogue: what a radio sends back for each byte it
// receives.
//
// The radio echoes every byte. A carriage return ends a command line, which the
// radio answers with text that ends with its prompt '>':
//
//   "" or "9"      the status check and the login: "\r\n>"
//   "<item>d"       a read: "\r\n<values>\r\n>", the values separated by one space;
//                   "\r\n{E22}\r\n>" for an item the radio does not hold
//   "<values>c"     a change of the item read by the command just before:
//                   "\r\n>"; "{E01}" when no read came just before or the values
//                   are not numbers
//   anything else   "\r\n{E01}\r\n>"
//
// Fault switches make it answer wrongly on purpose (see Faults).
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "tools/radio_memory.h"

// The faults a test or a trainer switches on. Items are named by their code;
// "login" in garbage means the status check of the login.
struct Faults {
  std::set<long> wrong_echo;                         // received bytes, from 1, echoed wrong
  std::set<long> dropped_echo;                       // received bytes, from 1, not echoed
  long silent_after = -1;                            // command lines answered before silence
  std::map<std::string, std::string> read_errors;    // item -> error code ("E16")
  std::map<std::string, std::string> change_errors;  // item -> error code
  std::set<std::string> ignored_changes;             // answered as done, not stored
  std::set<std::string> garbage;                     // answered with noise and no prompt
  std::set<std::string> line_errors;                 // the last value byte hit by a line error
  std::set<std::string> nul_replies;                 // answered with a NUL before the values
};

struct Answer {
  std::string bytes;
  long line_error = -1;  // the index in bytes of a byte that reaches the PC damaged
};

class Dialogue {
 public:
  // Logs each command line with its answer to log (when not null).
  Dialogue(RadioMemory& memory, const Faults& faults, std::FILE* log)
      : memory_(memory), faults_(faults), log_(log) {}

  Answer receive(uint8_t byte);

  long commands() const { return commands_; }
  bool changed() const { return changed_; }

 private:
  Answer answer(const std::string& line);
  Answer read(const std::string& item);
  Answer change(const std::string& target, const std::string& values);
  void log(const std::string& line, const Answer& answer, const char* note) const;

  RadioMemory& memory_;
  const Faults& faults_;
  std::FILE* log_;
  std::string line_;
  std::string last_read_;  // the item read by the command just before, if any
  long received_ = 0;
  long commands_ = 0;
  bool changed_ = false;
};
