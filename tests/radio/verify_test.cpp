// Verifying a programming run compares the integers of each change with those the
// radio returns: the same values written in any form the pages accept never
// differ, and a change the radio ignored always does.
#include "radio/verify.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/radio_software.h"
#include "convert/transmit.h"
#include "pages/catalogue.h"
#include "radio/items.h"
#include "tests/support/item_forms.h"
#include "tests/support/radiosim.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace verify_tests {

// The entries a programming run of the screen copy makes, in its order, each
// with the values of its change, as program_run makes them.
run_outcome changes() {
  run_outcome run;
  for (int p = 0; p < page_count; ++p) {
    const field_spec* fields = form_specs[p].fields;
    for (int i = 0; fields[i].data; ++i) {
      const item_ref item = item_of(fields[i]);
      if (!item || !is_programmed_item(*item.row) || !item.row->transmit) continue;
      item_outcome o = outcome_for(p, i, item);
      char text[command_buffer_size] = {};
      const int16_t converted = item.row->transmit(text, item, radio_software{2});
      EXPECT_TRUE(converted == 1 || converted == TX_VALUE_LEFT_OUT) << o.code;
      o.sent = numbers_of(text);
      o.result = LINK_OK;
      run.items.push_back(o);
    }
  }
  return run;
}

std::string joined(const std::vector<int32_t>& values) {
  std::string text;
  for (int32_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

// A radio's reply to the read of values it holds.
std::string reply_of(const std::vector<int32_t>& values) { return joined(values) + ">"; }

// In process, over a few hundred random data sets: the radio (the sample radio's
// memory) takes every change, and its reply, read back, holds what was sent; a
// change it ignores leaves its old values, and that item always differs.
TEST(Verify, EveryFormVerifiesAndAnIgnoredChangeAlwaysDiffers) {
  calc_fields_and_strings();
  test::item_forms forms(1327);
  RadioMemory sample = test::memory_of(test::sample_radio_text());
  int sets = 0, ignored = 0;
  for (int attempt = 0; attempt < 400 && sets < 200; ++attempt) {
    if (!test::random_data_set(forms)) continue;
    ++sets;
    run_outcome run = changes();
    RadioMemory radio = sample;
    for (item_outcome& o : run.items) {
      std::vector<int32_t>* held = radio.find(o.code);
      if (!held) continue;  // not held: never changed
      const std::vector<int32_t> old = *held;
      *held = o.sent;
      const std::vector<int32_t> returned = numbers_of(reply_of(*held));
      EXPECT_EQ(compare_read_back(o, LINK_OK, returned), verify_result::sent_back)
          << o.code << ": " << reply_of(o.sent);
      if (old != o.sent) {  // ignored, the change leaves the old values
        ++ignored;
        EXPECT_EQ(compare_read_back(o, LINK_OK, numbers_of(reply_of(old))), verify_result::differs)
            << o.code;
        o.read_back = old;
        o.verified = verify_result::differs;
        EXPECT_NE(
            difference_line(o).find("(" + o.code + "): " + joined(o.sent) + " -> " + joined(old)),
            std::string::npos)
            << difference_line(o);
      }
    }
  }
  EXPECT_EQ(sets, 200) << "too few random data sets pass the whole-set check";
  EXPECT_GT(ignored, 200);
}

// An item that cannot be read back fails, as does one read back with fewer values.
TEST(Verify, AnItemNotReadBackWhollyFails) {
  item_outcome o{nullptr, LINK_OK};
  o.sent = {0, 0, 12};
  EXPECT_EQ(compare_read_back(o, LINK_NOT_HELD, {}), verify_result::unread);
  EXPECT_EQ(compare_read_back(o, LINK_NO_PROMPT, {0, 0, 12}), verify_result::unread);
  EXPECT_EQ(compare_read_back(o, LINK_OK, {0, 0}), verify_result::differs);
  EXPECT_EQ(compare_read_back(o, LINK_OK, {0, 0, 12, 0}), verify_result::differs);
  EXPECT_EQ(compare_read_back(o, LINK_OK, {0, 0, 12}), verify_result::sent_back);
}

}  // namespace verify_tests
