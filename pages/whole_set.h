// The whole-set check: the screen copy of a data set, as a whole, against the
// rules of its pages and the checks before programming.
//
// A data file made elsewhere can hold values the pages would refuse. So every
// field's own validate function runs over the data set as the pages would see it
// (headless: nothing beeps or is shown), page by page in field order, with the
// cursor's moves: a field the cursor skips (the other form of a destination given
// in its first fields) must be blank, and a list that its rule ends (the hunt and
// channel blocks) ends the page there. A value the rule refuses fails; so does one
// whose rule, or the page's completion check, would store something else than the
// data set holds (a derived flag that does not agree, blocks left after the end of
// their list). The data set is left as it was. Then the checks before programming
// run as a programming run has them, with their two changes (the count of hunt
// channels, the cleared hunt blocks), which the programming then sends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records.h"

// One failing item, named as the listing of the pages names it.
struct set_failure {
  std::string page;    // the page's title
  std::string name;    // the item's name
  std::string item;    // its item code; empty for a field that is no radio item
  std::string value;   // its values as the page shows them, in one text
  std::string reason;  // one line: the bound it misses or the condition it breaks
  std::string help;    // the help text of the failing field, lines ending in '\n'
};

// "Page: Name (item): value: reason"; without " (item)" for no code.
std::string failure_line(const set_failure& f);

// Every item of the data set's screen copy that fails, in page and field order,
// one entry per item: its first failure by the pages' rules, else its first
// failing check. The data set is left as it was.
std::vector<set_failure> whole_set_failures(data_set& set);

// A value that its page would not take, and the help text of its field.
struct entry_refusal {
  std::string reason;  // one line
  std::string help;    // lines ending in '\n'
};

// Enters texts, one per value of the item of the page of Edit-menu code
// page_code that item names (its code, or its name for an item that is no radio
// item: listing.h item_key), UTF-8 as the listing gives them, missing ones blank,
// into the data set's screen copy as typing them on
// the page and leaving each field does: each text must be a value its field
// takes, each field's rule runs with the fields before it on the page as its
// context, a field the page skips must be left blank, and what the rules derive
// from the values (the fleet's lowest numbers and two-digit flags) is stored with
// them. A field that is only shown cannot be changed, and a value that lies after
// the end of its list (one the item's own blank start ends) is refused. Then, as
// the page's completion does, what lies after the end of a list is cleared (the
// items after a hunt or channel block that now ends the list). Nothing when
// accepted; after a refusal the data set is as it was.
std::optional<entry_refusal> enter_item(data_set& set, int page_code, const std::string& item,
                                        const std::vector<std::string>& texts);
