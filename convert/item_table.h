// The radio items as data: one row for each item, or for each numbered series of
// items ("10" stands for "10.01" to "10.10"), with the pages' group it is read
// with, whether it is read and programmed, the values it covers by name, and its
// receive conversion, pre-programming check and transmit conversion.
//
// A value is named within its item and lies in a record: entry k of a series (from
// 0) has it `stride` bytes after entry k - 1. The conversions reach the values
// they need by these names, in the screen copy or the radio copy of the data set
// the item is taken in (item_ref::set).
// The pages' fields refer to items by their codes; the table knows nothing of pages.
//
// The rows are in the order of the pages that show the items, so that a walk of the
// table meets the items in the order the pages list them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "convert/radio_software.h"
#include "data/record_kinds.h"
#include "data/records.h"

struct item_ref;

// What a read carries from one item's receive conversion to the next: the radio's
// software, and whether the non-applicable hunt channel block list has ended (the
// first block that arrives as its end sets it; every later block of the read is
// then stored empty). A read starts with a fresh one.
struct read_state {
  radio_software radio;
  bool end_of_blocks_found = false;
};

// Stores the reply's values (ended by the end marker) into the radio copy; whether
// it succeeded.
using receive_conversion = bool(const int32_t* values, const item_ref& item, read_state& read);
using receive_fn = receive_conversion*;
// Checks the screen values before programming: whether they may be sent.
using check_fn = bool (*)(const item_ref& item);
// What a transmit conversion made of the screen values.
enum class transmit_result : uint8_t {
  failed,          // nothing usable in the text
  made,            // the text holds every value
  value_left_out,  // usable, but without a value the radio's software cannot hold
};
// Writes the screen values as value text into text.
using transmit_conversion = transmit_result(char* text, const item_ref& item, radio_software radio);
using transmit_fn = transmit_conversion*;

// A value an item covers: its name, and where entry 0's value lies.
struct item_value {
  const char* name;
  record_id record;
  std::size_t at;
  std::size_t stride = 0;  // bytes from one entry's value to the next
  value_type type = VT_INT16;
};

// Whether a run reads an item, programs it, or both (R, W, B in the table of items).
enum class item_mode : char { read = 'R', programmed = 'W', both = 'B' };

struct radio_item {
  const char* code;  // the item code, or the head of a numbered series
  int16_t entries;   // 0 for a single item, else the series' length
  int16_t group;     // GROUP_*: a read asks for it with that group's pages
  item_mode mode;
  std::span<const item_value> values;
  receive_fn receive;          // null: nothing is taken from the reply
  check_fn check;              // null: always passes
  transmit_fn transmit;        // null: read before programming, never changed
  const char* name = nullptr;  // what names the item where its page gives it no name
};

// One item of the table: a row and the entry of its series (0 for a single item),
// taken in a data set, whose values screen and radio reach. An item found without
// a data set (set null) names a row and its code only.
struct item_ref {
  const radio_item* row = nullptr;
  int entry = 0;
  data_set* set = nullptr;

  explicit operator bool() const { return row != nullptr; }
  // The item's code: "2", or for a series "10.03" (entry 2).
  std::string code() const;
  // The named value in the screen copy or the radio copy; null when the item has
  // no value of that name.
  uint8_t* screen(std::string_view name) const;
  uint8_t* radio(std::string_view name) const;
  // The value's description; null when the item has none of that name.
  const item_value* value(std::string_view name) const;
  // Entry k of the same series, in the same data set.
  item_ref at_entry(int k) const { return {row, k, set}; }
  // The same item in a data set.
  item_ref in(data_set& values) const { return {row, entry, &values}; }
};

// Whether a read asks for the item, and whether programming sends it.
inline bool is_read_item(const radio_item& i) { return i.mode != item_mode::programmed; }
inline bool is_programmed_item(const radio_item& i) { return i.mode != item_mode::read; }

// Every row, in page order.
std::span<const radio_item> radio_items();

// The item of a code such as "43" or "10.03"; empty when no row has it. The first
// names the row only; the second takes it in a data set.
item_ref find_item(std::string_view code);
item_ref find_item(data_set& set, std::string_view code);

// The address of value v of entry k in one copy of its record in a data set.
uint8_t* value_address(data_set& set, const item_value& v, int entry, copy which);
const uint8_t* value_address(const data_set& set, const item_value& v, int entry, copy which);
