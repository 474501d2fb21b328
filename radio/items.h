// What the reading and programming runs share: the pages of a group, the count of
// the items a run exchanges, and opening a run's logs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "data/catalogue_types.h"
#include "radio/run_view.h"

// What became of one radio item in a run.
struct item_outcome {
  const field_spec* field;  // the item's field in its page table
  int16_t result;           // 1, or why not: a link result (link/protocol.h) or 0
  // Programmed without a value that the radio's software cannot hold.
  bool value_left_out = false;
  // Read and found holding the values the change would send, so not changed.
  bool unchanged = false;
};

// An item that went wrong: anything but done and "not held by this radio's software".
inline bool item_failed(const item_outcome& o) {
  return o.result != LINK_OK && o.result != LINK_NOT_HELD;
}

// What a run did: its result (1, 0 or RUN_CANCELLED) and what became of each item
// it exchanged with the radio, in the order of the exchanges.
struct run_outcome {
  int16_t result = 0;
  std::vector<item_outcome> items;
};

// Pages first to end (exclusive) of form_specs.
struct page_range {
  int first, end;
};

// The pages of a group: from its first page to the first page after it that
// belongs to another group; empty when no page has the group.
page_range group_pages(int16_t group);

// The pages from the first unit page to the last page of the unit, fleet or
// network group, in table order.
page_range all_group_pages();

// Items done so far of the items a run exchanges with the radio.
struct item_count {
  int done, total;
};

// How many fields of those pages the predicate takes.
int count_items(bool (*exchanged)(const field_spec&));

// Sends the read command of an item ("<item>d\r") with the session's exchange.
link_reply ask_item(radio_session& radio, const char* item);

// Watches the link over the items of a run. After each item, false when the run
// must end at it, the view having said why: the radio's device hung up (the
// problem "Radio connection lost" with the device and why), or the third item in
// a row got not one byte back (the notice "The radio stopped answering after
// ITEM", ITEM the item's name, else its code).
class link_watch {
 public:
  explicit link_watch(radio_session& radio);
  bool item_done(const run_view& view, const field_spec& item);

 private:
  radio_session& radio_;
  uint32_t received_;
  int silent_items_ = 0;
};

// Opens the logs of the slots, every one even when one fails, and says of each
// that fails "Can't open message file: <name>,  returning to main menu"; true
// when all opened.
bool open_logs(const run_view& view, std::initializer_list<int> slots);
