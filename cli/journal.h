// The service record for history and restore: the store that the settings'
// [journal] path or url names (shell/service_record.h keeps the runs' records),
// a run found in it, and the numbers their arguments give.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/outcome.h"
#include "journal/record.h"
#include "journal/store.h"
#include "shell/settings.h"

namespace cli {

// A whole number of the argument, none when it is not given, or none after a
// message with bad set when it is no whole number from 0 on.
template <typename T>
std::optional<T> number_of(const command_args& args, const char* names, bool& bad) {
  const std::string& text = args.text(names);
  if (text.empty()) return std::nullopt;
  std::size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || v < 0) {
    complain("%s: not a number: %s", names, text.c_str());
    bad = true;
    return std::nullopt;
  }
  return static_cast<T>(v);
}

// The store of the settings, the records that waited in its spool moved into it
// (a warning when they cannot be; their number in moved when given): null when
// [journal] path is off (saying so when tell_off) or it cannot be opened (after
// a message).
std::unique_ptr<journal::store> open_journal(const Settings& settings, bool tell_off,
                                             int* moved = nullptr);

// The record of run id, with its images: none after a message when the store
// has no such run or cannot be read.
std::optional<journal::run_record> find_run(journal::store& db, int64_t id);

// Whether the record keeps what the radio held before its run (a programming run
// recorded since before-images are kept); a message says why not when it does not.
bool has_before_image(const journal::run_record& r);

}  // namespace cli
