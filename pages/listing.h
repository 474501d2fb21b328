// The data set as its ten pages show it, item by item: what `show` prints and
// `diff` compares.
//
// A page lists the fields it shows (hidden fields, which exist for the radio
// exchange only, are left out) grouped into items: a field with a prompt or with
// an item code of its own starts an item, and the fields after it without either
// are its further values. An item is named by its descriptor, else its prompt,
// else (the second of a pair of items, such as 99 after 88) by the item before.
// The values are the texts the page opens with, trailing blanks dropped, every
// code page 437 character as the UTF-8 of what the screen shows for it (a line
// feed too); a value too wide for its field is given whole rather than as the
// page's stars.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/records.h"

struct listed_item {
  std::string name;
  std::string item;  // the radio's item code; empty for a field that is no radio item
  std::vector<std::string> values;
  bool operator==(const listed_item&) const = default;
};

struct listed_page {
  std::string title;
  std::vector<listed_item> items;
  // For each field of the page's table, the index of the item it is listed
  // under, -1 for a field that is not listed.
  std::vector<int> item_of_field;
};

// Page p (0 to 9) of the data set's screen copies as it shows them.
listed_page list_page(const data_set& set, int p);
// The data set's screen copies as the pages show them, in page and field order.
std::vector<listed_page> list_data_set(const data_set& set);
// What names an item within its page: its item code, else (an item that is no
// radio item) its name.
std::string item_key(const listed_item& item);
// The index of the item of the page that key names, or -1.
int item_index(const listed_page& page, const std::string& key);
// The values of an item in one text, as the differences give them.
std::string joined_values(const std::vector<std::string>& values);

// An item whose values differ between two listings of the data set.
struct item_difference {
  std::string page;  // the page's title
  listed_item a;     // the item as the first listing has it
  std::vector<std::string> b_values;
};

// The items whose values differ between two listings, in page order; only the
// items compared takes, all when it is empty.
std::vector<item_difference> differences(
    const std::vector<listed_page>& a, const std::vector<listed_page>& b,
    const std::function<bool(const listed_item&)>& compared = {});

// A difference as one line: "Page title: name (code): values of a -> values of b".
std::string difference_line(const item_difference& d);
