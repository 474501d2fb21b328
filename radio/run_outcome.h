// What a reading or programming run did with each radio item, in the order it
// met them: the item's code and name, what came of it, the values the radio's
// reply held and the values of the change sent. The message logs, the screen's
// windows and the command line's messages and table are views of this list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class item_result {
  done,          // read and taken, or read and changed
  not_held,      // the radio's software does not hold the item (a warning)
  failed,        // the exchange failed: the link's result code says why
  refused,       // the reply came, but its values could not be taken
  check_failed,  // the pre-programming check refused the screen values
};

struct item_outcome {
  std::string code;  // "2", "10.03"
  std::string name;  // its own name (the page's, else the table's); empty when none
  // The name its failure is listed under: its own, else that of the nearest named
  // field before it on its page (a further value is listed under its item).
  std::string failure_name;
  std::string page;  // the title of the page that shows it
  item_result result = item_result::done;
  int16_t link_result = 0;    // the exchange's result (link/protocol.h); 0 for a check
  std::vector<int32_t> read;  // the values of the radio's reply, when it had any
  std::vector<int32_t> sent;  // the values of the change; empty when none went out
};

struct run_outcome {
  std::vector<item_outcome> items;

  int count(item_result result) const {
    int n = 0;
    for (const item_outcome& i : items) n += i.result == result;
    return n;
  }
  const item_outcome* find(const std::string& code) const {
    for (const item_outcome& i : items)
      if (i.code == code) return &i;
    return nullptr;
  }
};
