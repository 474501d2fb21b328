// What the reading and programming runs share: the pages of a group, the count of
// the items a run exchanges, and opening a run's logs.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "convert/item_table.h"
#include "pages/catalogue_types.h"
#include "radio/run_outcome.h"
#include "radio/run_view.h"

// Items done so far of the items a run exchanges with the radio.
struct item_count {
  int done, total;
};

// The radio item a page's field shows; empty for a field that shows none.
item_ref item_of(const field_spec& field);

// The field of the pages that shows the item (its first value); null for an item
// no page shows.
const field_spec* field_showing(const item_ref& item);

// The name entry `index` of a page's field table is logged under: its own name,
// else its item's, else the nearest named entry's before it (a further value of an
// item is reported under the item); null when there is none.
const char* logged_name(const field_spec* fields, int index);

// The values of a reply's text or of a change's value text; empty when it holds
// none that can be read.
std::vector<int32_t> numbers_of(std::string_view text);

// A run's entry for the item: its code, result 0, and the field, page title and
// listed name of the field of the pages that shows it (field null when none does).
item_outcome outcome_of(const item_ref& item);

// Stores values (a reply's, or a change's) into the radio copy of the item's data
// set through the item's receive conversion, as a read does: true when it takes
// them.
bool receive_values(const item_ref& item, const std::vector<int32_t>& values, read_state& read);

// Sends the read command of an item ("<item>d\r") with the session's exchange.
link_reply ask_item(radio_session& radio, const item_ref& item);

// Watches the link over the items of a run. After each item, false when the run
// must end at it, the view having said why: the radio's device hung up (the
// problem "Radio connection lost" with the device and why), or the third item in
// a row got not one byte back (the notice "The radio stopped answering after
// ITEM", ITEM the item's name, else its code).
class link_watch {
 public:
  explicit link_watch(radio_session& radio);
  bool item_done(const run_view& view, const item_outcome& item);

 private:
  radio_session& radio_;
  uint32_t received_;
  int silent_items_ = 0;
};

// The name an item is said by: its field's name, else its code.
std::string item_name(const item_outcome& item);

// How a run walks the item table: which items it exchanges (of the rows it takes,
// the items it takes), how it exchanges one (its outcome), and whether an outcome
// ends the run, the view having said why.
struct item_walk {
  bool (*exchanged)(const radio_item& item);
  std::function<item_outcome(const item_ref& item)> exchange;
  std::function<bool(const item_outcome& outcome)> ends = [](const item_outcome&) { return false; };
  std::function<bool(const item_ref& item)> takes = [](const item_ref&) { return true; };
};

// The groups of items a run walks in turn, each in the item table's order (one
// part); the screen's progress dots start again at column 10 with each part.
using walk_parts = std::initializer_list<std::initializer_list<int16_t>>;

// Walks the parts' items of the data set that the walk exchanges, adding each
// outcome to items, with the view's progress (a dot for every fifth field of the
// pages of a part, the count of the items done of those the pages show) and the
// link watched (link_watch). Done when every item was done; failed when an ending
// signal stopped it, the link failed or an outcome ended it; cancelled when the
// user ended it between two items.
run_result walk_items(const run_view& view, radio_session& radio, data_set& set, walk_parts parts,
                      const item_walk& walk, std::vector<item_outcome>& items);

// Opens the logs of the slots, every one even when one fails, and shows the
// problem log_not_opened with the name of each that fails; true when all opened.
bool open_logs(const run_view& view, message_logs& logs, std::initializer_list<int> slots);
