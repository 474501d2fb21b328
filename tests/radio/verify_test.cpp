// Verifying a programming run compares the integers of each change with those the
// radio returns: the same values written in any form the pages accept never
// differ, and a change the radio ignored always does.
#include "radio/verify.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "convert/item_table.h"
#include "convert/radio_software.h"
#include "data/records.h"
#include "files/datafile.h"
#include "link/message_log.h"
#include "pages/catalogue.h"
#include "pages/page_editor.h"
#include "pages/whole_set.h"
#include "radio/items.h"
#include "radio/program_run.h"
#include "radio/read_run.h"
#include "tests/support/item_forms.h"
#include "tests/support/quiet_view.h"
#include "tests/support/radiosim.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace verify_tests {

// The entries a programming run of the data set's screen copy makes, in its
// order, each with the values of its change, as program_run makes them.
run_outcome changes(data_set& set) {
  run_outcome run;
  for (const radio_item& row : radio_items()) {
    for (int k = 0; k < std::max<int>(row.entries, 1); ++k) {
      const item_ref item{&row, k, &set};
      if (!field_showing(item) || !is_programmed_item(row) || !row.transmit) continue;
      item_outcome o = outcome_of(item);
      char text[command_buffer_size] = {};
      const transmit_result converted = item.row->transmit(text, item, radio_software{2});
      EXPECT_NE(converted, transmit_result::failed) << o.code;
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
  data_set set;
  test::item_forms forms(set, 1327);
  RadioMemory sample = test::memory_of(test::sample_radio_text());
  int sets = 0, ignored = 0;
  for (int attempt = 0; attempt < 400 && sets < 200; ++attempt) {
    if (!test::random_data_set(forms)) continue;
    ++sets;
    run_outcome run = changes(set);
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

// What a difference says of values read back is what a read of them shows: over
// random data sets in the forms the pages accept, programmed into a radio that
// then holds them, each item's values as sent, converted in the records, show as
// the page shows the item once the radio is read and its data taken.
TEST(Verify, ValuesReadBackShowAsAReadOfThemShows) {
  data_set set;
  test::item_forms forms(set, 93);
  int sets = 0;
  for (int attempt = 0; attempt < 40 && sets < 4; ++attempt) {
    if (!test::random_data_set(forms)) continue;
    ++sets;
    test::Radiosim sim(test::sample_radio_text());
    radio_session radio;
    message_logs logs;
    ASSERT_EQ(radio.start(sim.device(), test::quiet_view.link), 1);
    const run_outcome run = program_run(test::quiet_view, radio, logs, set);
    ASSERT_EQ(run.result, run_result::done);
    std::map<std::string, std::optional<std::string>> converted;
    for (item_outcome o : run.items) {
      if (o.sent.empty() || !is_read_item(*find_item(o.code).row)) continue;
      o.read_back = o.sent;
      o.verified = verify_result::differs;
      show_difference(set, o, radio.software());
      converted[o.code] = o.read_back_shown;
    }
    data_set read_into;
    const run_outcome read = read_run(test::quiet_view, radio, logs, read_into);
    radio.end();
    ASSERT_EQ(read.result, run_result::done);
    ASSERT_TRUE(take_data_set(test::quiet_view, read_into, DATA_SET_ALL, read.items));
    for (item_outcome o : run.items) {
      if (!converted.contains(o.code)) continue;
      o.verified = verify_result::unread;  // only the values the page shows now
      show_difference(read_into, o, radio.software());
      EXPECT_EQ(converted[o.code], o.sent_shown) << o.code << ": " << joined(o.sent);
    }
  }
  EXPECT_EQ(sets, 4);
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

// The sample programmed into a radio that keeps its own values of items of every
// kind: each difference is said as the page shows the value sent and the value
// read back, converted as a read would take it; a reply the page cannot show is
// given in integers, and so is an item no page shows. Nothing read back goes
// into the data set, in either copy.
TEST(Verify, ADifferenceIsSaidInThePagesTerms) {
  const struct {
    const char* code;
    std::vector<int32_t> held;  // by the radio, which keeps them
    const char* said;           // after the page's title
  } cases[] = {
      {"2", {2}, "Own Individual Number (2): 345 -> 200"},
      {"3.01", {5, 1234}, "Own Group Address 1 (3.01): 905 -> 5 1234"},
      {"10.02", {0, 0, 0}, "Preset Number 1 (10.02): ED 5 1234 -> SC"},
      {"10.01", {0, 2, 153}, "Preset Number 0 (10.01): SC 350 -> LD 351"},
      {"20", {4}, "Radio Unit Control Category (20): A -> C"},
      {"16.01", {1, 3}, "Authorisation 1 (16.01): ZONE 5 -> FULL 3"},
      {"64", {100}, "Home Zone (64): 1 -> cannot be shown: 100"},
      {"13", {0}, "Prime Despatcher Number (13): 250 -> 0"},
      {"72", {2}, "Ptt Initiates Call (72): Y (1) -> Y (2)"},
      {"19", {1, 3}, "Type of Network (19): N 2 -> N 3"},
      {"22", {3}, "Number of Hunt Channels Programmed (22): 8 -> 3"},
      {"21.02", {0, 25}, "Normal Hunt Channel 2 : (21.02): T 20 -> C 25"},
      {"87", {2}, "Channel Spacing (87): 12.500 -> 25.000"},
      // The block ends where the next one starts, as the page shows it.
      {"86.01",
       {1, 2179, 1538},
       "Channel frequency block 1 (86.01): 1 200 201.2125 193.2125 -> 1 200 201.2250 193.2125"},
      {"53", {0}, "TC (53): 50 -> 0"},
  };
  data_set set;
  ASSERT_EQ(load_data_file(set, RP_SOURCE_DIR "/tools/sample.dat", 104).at, load_outcome::loaded);
  // Two channel blocks, the first ending where the second starts.
  ASSERT_FALSE(
      enter_item(set, channel_frequencies_code, "86.01", {"1", "200", "201.2125", "193.2125"}));
  ASSERT_FALSE(
      enter_item(set, channel_frequencies_code, "86.02", {"201", "503", "203.7125", "195.7125"}));
  ASSERT_TRUE(whole_set_failures(set).empty());
  RadioMemory memory = test::memory_of(test::sample_radio_text());
  std::vector<std::string> options;
  std::map<std::string, std::string> expected;
  for (const auto& c : cases) {
    ASSERT_NE(memory.find(c.code), nullptr) << c.code;
    *memory.find(c.code) = c.held;
    options.insert(options.end(), {"--ignore-change", c.code});
    expected[c.code] = c.said;
  }
  test::Radiosim sim(memory_text(memory), options);
  radio_session radio;
  message_logs logs;
  ASSERT_EQ(radio.start(sim.device(), test::quiet_view.link), 1);
  run_outcome run = program_run(test::quiet_view, radio, logs, set);
  ASSERT_EQ(run.result, run_result::done);
  const data_set sent = set;
  EXPECT_EQ(verify_radio(test::quiet_view, radio, set, run), run_result::failed);
  radio.end();
  EXPECT_EQ(set, sent);
  std::map<std::string, std::string> said;
  for (const item_outcome& o : run.items) {
    if (o.verified == verify_result::not_verified || o.verified == verify_result::sent_back)
      continue;
    const std::string line = difference_line(o);
    said[o.code] = line.substr(o.page.size() + 2);
    // The window's row: the name right-aligned in 35 columns where it fits.
    const std::string values = line.substr(line.find("): ") + 3);
    const std::string row = difference_row(o);
    EXPECT_LE(row.size(), 78u) << row;
    EXPECT_EQ(row.substr(row.find(o.listed_name)), std::string(o.listed_name) + "  " + values);
    if (38 + values.size() <= 78) {
      EXPECT_EQ(row.find(o.listed_name), 36 - std::strlen(o.listed_name)) << row;
    }
  }
  EXPECT_EQ(said, expected);
}

}  // namespace verify_tests
