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

// Both copies of the five records, to start each trial from.
struct image {
  std::vector<uint8_t> bytes[2];
  static constexpr record_id ids[] = {REC_UNIT, REC_UNIT2, REC_FLEET, REC_NETWK, REC_NETWK2};
  static constexpr std::size_t sizes[] = {unit_size, unit2_size, fleet_size, netwk_size,
                                          netwk2_size};
  image() {
    for (int c = 0; c < 2; ++c)
      for (std::size_t r = 0; r < 5; ++r)
        bytes[c].insert(bytes[c].end(), global_records.copy_of(ids[r], static_cast<copy>(c)),
                        global_records.copy_of(ids[r], static_cast<copy>(c)) + sizes[r]);
  }
  void restore() const {
    for (int c = 0; c < 2; ++c) {
      std::size_t at = 0;
      for (std::size_t r = 0; r < 5; ++r) {
        std::memcpy(global_records.copy_of(ids[r], static_cast<copy>(c)), bytes[c].data() + at, sizes[r]);
        at += sizes[r];
      }
    }
  }
};

void load_sample() {
  ASSERT_EQ(load_data_file(global_records, RP_SOURCE_DIR "/tools/sample.dat", 104).at,
            load_outcome::loaded);
  put_i16(&global_records.unit[0][unit_field::radio_type], 13);  // as the programming run stores it
}

// The later radio software, for which every item has its full form.
constexpr radio_software later_software{2};

// The value text of the item's change, or "" when its conversion refuses.
std::string sent(const item_ref& item) {
  char text[command_buffer_size] = {};
  return item.row->transmit(text, item, later_software) == transmit_result::made ? text : "";
}

// As a read after programming: the radio copy holds the data set as sent, the
// item's own values as a read starts them (the default set); the reply goes
// through the receive conversion and the radio copy becomes the screen copy.
bool receive(const item_ref& item, const std::string& text, const image& defaults) {
  for (std::size_t r = 0; r < 5; ++r)
    std::memcpy(global_records.copy_of(image::ids[r], copy::radio), global_records.copy_of(image::ids[r], copy::screen),
                image::sizes[r]);
  for (const item_value& v : item.row->values) {
    std::size_t at = 0;
    for (std::size_t r = 0; image::ids[r] != v.record; ++r) at += image::sizes[r];
    at += v.at + v.stride * static_cast<std::size_t>(item.entry);
    std::memcpy(value_address(v, item.entry, copy::radio), defaults.bytes[1].data() + at,
                test::value_size(v));
  }
  end_of_blk_found = false;
  const std::vector<int32_t> values = test::values_of(text.c_str());
  reply_values list{};
  std::copy(values.begin(), values.end(), list.begin());
  list[values.size()] = end_marker;
  if (!item.row->receive(list.data(), item, later_software)) return false;
  for (const record_id r : image::ids) global_records.take_radio_copy(r);
  return true;
}

// Whether a programming run sends the item as the screen copy has it: its check,
// and the checks that cover it from other items, pass (the hunt channel count,
// counted first as the run does, and the ranges 88 to 99 and 89 to 100).
bool programmable(const item_ref& item) {
  for (const char* code : {"22", "88", "89"})
    if (check_fails(find_item(code))) return false;
  return !check_fails(item);
}

// For every item the pages set, in every form they accept: the change sent, read
// back from a radio that holds it, taken into the data set and sent again, is the
// same change.
TEST(ItemTable, EveryFormOfEveryItemGoesOutTheSameAfterTheWayBack) {
  set_default_data(global_records, 1, copy::radio);
  const image defaults;
  load_sample();
  const image sample;
  test::item_forms forms(18);
  for (const radio_item& row : radio_items()) {
    if (!row.transmit || !row.receive) continue;
    for (int k = 0; k < std::max<int>(row.entries, 1); ++k) {
      const item_ref item{&row, k};
      int accepted = 0;
      for (int trial = 0; trial < 60; ++trial) {
        sample.restore();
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
