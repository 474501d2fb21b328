// Items of a data set named as the command line names them, and entered as
// typing them on their pages does, at an access level: what set, import and
// program --each share.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records.h"
#include "pages/listing.h"

namespace cli {

// A place in the listing: page p, item k of the page.
struct listing_place {
  int p, k;
};

// The item that name names: its code as show lists it, or "Page/Field" for an
// item without a code.
std::optional<listing_place> find_listed(const std::vector<listed_page>& pages,
                                         const std::string& name);

// The values of an item as show prints them: one per field, between single
// blanks, so that a blank value is an empty one.
std::vector<std::string> split_values(const std::string& text);

// Enters the values of one item (named item by the user) into the data set at the
// access level (pages/whole_set.h enter_item; the low level changes no network
// data); pages is the set's listing. False after the refusal, said with the
// field's help text and led by where ("FILE:LINE", the place the values came
// from) when where is not empty.
bool enter(data_set& set, const std::vector<listed_page>& pages, listing_place at,
           const std::string& item, const std::vector<std::string>& values, int level,
           const std::string& where = "");

// Enters an item's values written in one text, as set and a CSV cell give them:
// as show prints them (one per field, between single blanks), or else with any
// blanks between them, each value in the earliest of the item's fields that the
// page takes it in while leaving the values after it a way, as typing them
// into the fields in the cursor's order does (SC 351: call type SC, a blank
// prefix and fleet, number 351). A refusal is said as enter says it, of show's
// form.
bool enter_text(data_set& set, const std::vector<listed_page>& pages, listing_place at,
                const std::string& item, const std::string& text, int level,
                const std::string& where = "");

}  // namespace cli
