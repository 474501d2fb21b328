// What the reading and programming runs share: the pages of a group, the count of
// the items a run exchanges, and opening a run's logs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "convert/item_table.h"
#include "pages/catalogue_types.h"
#include "radio/run_outcome.h"
#include "radio/run_view.h"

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

// The radio item a page's field shows; empty for a field that shows none.
item_ref item_of(const field_spec& field);

// How many items the pages show that the predicate takes.
int count_items(bool (*exchanged)(const radio_item&));

// The name entry `index` of a page's field table is logged under: its own name,
// else its item's, else the nearest named entry's before it (a further value of an
// item is reported under the item); null when there is none.
const char* logged_name(const field_spec* fields, int index);

// A run's entry for the item that entry `index` of page p's field table shows: its
// field, code and page title, result 0.
item_outcome outcome_for(int page, int index, const item_ref& item);

// The values of a reply's text or of a change's value text; empty when it holds
// none that can be read.
std::vector<int32_t> numbers_of(std::string_view text);

// A run's entry for the item (outcome_for) at the field of the pages that shows
// it; its field is null when no page shows the item.
item_outcome outcome_showing(const item_ref& item);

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
  bool item_done(const run_view& view, const field_spec& item);

 private:
  radio_session& radio_;
  uint32_t received_;
  int silent_items_ = 0;
};

// Opens the logs of the slots, every one even when one fails, and shows the
// problem log_not_opened with the name of each that fails; true when all opened.
bool open_logs(const run_view& view, std::initializer_list<int> slots);
