// The item table: every item's values survive the way to the radio and back.
#include "convert/item_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "convert/checks.h"
#include "convert/radio_software.h"
#include "convert/receive.h"
#include "data/default_data.h"
#include "files/datafile.h"
#include "tests/convert/data_set.h"
#include "tests/support/item_forms.h"

namespace item_table_tests {

// The sample data set, with the connected radio's type as the programming run
// stores it.
data_set sample_set() {
  data_set set;
  EXPECT_EQ(load_data_file(set, RP_SOURCE_DIR "/tools/sample.dat", 104).at, load_outcome::loaded);
  put_i16(&set.unit[0][unit_field::radio_type], 13);
  return set;
}

// The later radio software, for which every item has its full form.
constexpr radio_software later_software{2};

// The value text of the item's change, or "" when its conversion refuses.
std::string sent(const item_ref& item) {
  char text[command_buffer_size] = {};
  return item.row->transmit(text, item, later_software) == transmit_result::made ? text : "";
}

// As a read after programming: the radio copy holds the data set as sent, the
// item's own values as a read starts them (the default set's); the reply goes
// through the receive conversion of a fresh read and the radio copy becomes the
// screen copy.
bool receive(const item_ref& item, const std::string& text, const data_set& defaults) {
  data_set& set = *item.set;
  for (const record_id r : all_records)
    std::memcpy(set.copy_of(r, copy::radio), set.copy_of(r, copy::screen), record_size(r));
  for (const item_value& v : item.row->values)
    std::memcpy(value_address(set, v, item.entry, copy::radio),
                value_address(defaults, v, item.entry, copy::radio), test::value_size(v));
  const std::vector<int32_t> values = test::values_of(text.c_str());
  reply_values list{};
  std::copy(values.begin(), values.end(), list.begin());
  list[values.size()] = end_marker;
  read_state read{later_software};
  if (!item.row->receive(list.data(), item, read)) return false;
  for (const record_id r : all_records) set.take_radio_copy(r);
  return true;
}

// Whether a programming run sends the item as the screen copy has it: its check,
// and the checks that cover it from other items, pass (the hunt channel count,
// counted first as the run does, and the ranges 88 to 99 and 89 to 100).
bool programmable(const item_ref& item) {
  for (const char* code : {"22", "88", "89"})
    if (check_fails(find_item(*item.set, code))) return false;
  return !check_fails(item);
}

// For every item the pages set, in every form they accept: the change sent, read
// back from a radio that holds it, taken into the data set and sent again, is the
// same change.
TEST(ItemTable, EveryFormOfEveryItemGoesOutTheSameAfterTheWayBack) {
  data_set defaults;
  set_default_data(defaults, 1, copy::radio);
  const data_set sample = sample_set();
  data_set set;
  test::item_forms forms(set, 18);
  for (const radio_item& row : radio_items()) {
    if (!row.transmit || !row.receive) continue;
    for (int k = 0; k < std::max<int>(row.entries, 1); ++k) {
      const item_ref item{&row, k, &set};
      int accepted = 0;
      for (int trial = 0; trial < 60; ++trial) {
        set = sample;
        if (!forms.write(item)) break;
        if (!programmable(item)) continue;
        const std::string first = sent(item);
        // The radio reports the call time limit units up to 59, one less than the
        // page and the check accept: 60 goes out but is never read back.
        if (item.code() == "101" && first == "60") continue;
        ASSERT_NE(first, "") << item.code();
        ++accepted;
        if (!receive(item, first, defaults)) {
          ADD_FAILURE() << item.code() << " refuses " << first;
          continue;
        }
        EXPECT_EQ(sent(item), first) << item.code();
      }
      EXPECT_GT(accepted, 0) << item.code() << ": no form passed its check";
    }
  }
}

}  // namespace item_table_tests
