// What a reading or programming run did with each radio item, in the order it
// exchanged them: the item's field and code, its result, the values the radio's
// reply held and the values of the change sent, and what the read-back after
// programming found. The message logs, the screen's windows and the command
// line's messages and table are views of this list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/protocol.h"
#include "pages/catalogue_types.h"
#include "pages/whole_set.h"
#include "radio/run_view.h"

// What the read-back after programming found of an item.
enum class verify_result {
  not_verified,  // not read back: nothing was sent, or no read-back was asked for
  sent_back,     // the radio returned the values sent
  differs,       // it returned other values
  unread,        // it could not be read back
};

struct item_outcome {
  const field_spec* field;  // the item's field in its page table
  int16_t result;           // 1, or why not: a link result (link/protocol.h) or 0
  // Programmed without a value that the radio's software cannot hold.
  bool value_left_out = false;
  // Read and found holding the values the change would send, so not changed.
  bool unchanged = false;
  // Read, and then its change answered as not held ("{E22}", "{E16}"): the radio
  // holds the item but refused the change. Its result is LINK_NOT_HELD, so the
  // run goes on as after any warning.
  bool change_refused = false;
  std::string code{};  // the item code: "2", "10.03"
  std::string page{};
  // The name a failure of the item is listed under: its own, else its item's,
  // else the nearest named field's before it on its page; null when none has one.
  const char* listed_name = nullptr;  // the title of the page that shows it
  std::vector<int32_t> read{};        // the values of the radio's reply, when it had any
  std::vector<int32_t> sent{};        // the values of the change; empty when none went out
  verify_result verified = verify_result::not_verified;
  std::vector<int32_t> read_back{};  // the values the read-back returned
  // Of an item that differs, the values sent and those read back as its page
  // shows them (radio/verify.h); none where the page cannot show them.
  std::optional<std::string> sent_shown{}, read_back_shown{};
};

// An item that went wrong: anything but done and "not held by this radio's software".
inline bool item_failed(const item_outcome& o) {
  return o.result != LINK_OK && o.result != LINK_NOT_HELD;
}

// A change that the read-back after programming did not find in the radio.
inline bool read_back_failed(const item_outcome& o) {
  return o.verified == verify_result::differs || o.verified == verify_result::unread;
}

// What a run did: its result and what became of each item it exchanged with the
// radio, in the order of the exchanges.
struct run_outcome {
  run_result result = run_result::failed;
  std::vector<item_outcome> items;
  bool exchanged_all = false;  // every item was exchanged: the run was not cut short
  // A programming run's failures of the whole-set check; nothing is sent when
  // there is one.
  std::vector<set_failure> check_failures;

  // The entry of an item code; null when the run did not exchange it.
  const item_outcome* find(const std::string& code) const {
    for (const item_outcome& o : items)
      if (o.code == code) return &o;
    return nullptr;
  }
};
