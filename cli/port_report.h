// What the child process of a port reports to the parent (its progress, its
// messages, the outcome of each run, the radios it claims), and the claims the
// parent passes on to the other children. The pipes carry each report as a record
// of its values (a kind, the length of the rest, the values in the machine's own
// form), never as text that the other side reads back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "radio/identity.h"

namespace cli {

// An item of a run that did not simply go through: its code and what became of
// it; of an item that the read-back after programming found otherwise, the values
// sent and those read back, as the page shows them (none where it cannot,
// radio/verify.h) and as numbers.
struct item_note {
  enum kind { failed, not_held, value_left_out, refused, differs, not_read_back };
  kind what;
  std::string code;
  std::optional<std::string> sent_shown{}, read_back_shown{};
  std::vector<int32_t> sent{}, read_back{};
  bool operator==(const item_note&) const = default;
};

// How a run on one port ended.
struct port_outcome {
  int status = 1;                // an exit status (cli/outcome.h)
  int items = 0;                 // the items exchanged
  int warnings = 0;              // the items the radio does not hold, or not wholly
  int failed = 0;                // the items that went wrong
  int radio_type = 0;            // as the radio reported it; 0 when it did not
  bool incomplete = false;       // a read that went through but left items unread
  std::vector<item_note> notes;  // the items counted in failed and warnings, in run order
  int line = 0;                  // the CSV line of the fleet's row it ran; 0 outside a fleet
  bool operator==(const port_outcome&) const = default;
};

struct progress_report {
  int done, total;
  bool operator==(const progress_report&) const = default;
};
struct message_report {
  std::string text;
  bool operator==(const message_report&) const = default;
};
using port_report = std::variant<progress_report, message_report, port_outcome, unit_identity>;

// The record of a report as the pipes carry it.
std::string report_record(const port_report& report);

// The reports of a pipe, whose reads may end anywhere in a record.
class report_stream {
 public:
  // Takes what a read of the pipe gave.
  void add(const char* bytes, std::size_t size);
  // The next whole report; none until one has come whole. A record that holds
  // no report of its kind is passed over.
  std::optional<port_report> next();

 private:
  std::string pending_;
};

}  // namespace cli
