// The runs' walk of the item table: the items in the order their pages show them,
// with the screen's progress dots of those pages.
#include "radio/items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "data/default_data.h"
#include "link/message_log.h"
#include "pages/catalogue.h"
#include "radio/program_run.h"
#include "radio/read_run.h"
#include "tests/support/quiet_view.h"
#include "tests/support/radiosim.h"

namespace items_tests {

// Each group's items, in the item table's order, are shown by its pages in that
// order, one field each: a walk of the table exchanges them as the pages list them.
TEST(RunWalk, TheItemTableListsEachGroupsItemsInTheOrderOfItsPages) {
  for (const int16_t group : {GROUP_UNIT, GROUP_FLEET, GROUP_NETWORK}) {
    std::vector<std::string> by_table, by_pages;
    for (const radio_item& row : radio_items())
      if (row.group == group)
        for (int k = 0; k < std::max<int>(row.entries, 1); ++k)
          if (const item_ref item{&row, k}; field_showing(item)) by_table.push_back(item.code());
    for (const form_spec& page : form_specs)
      if (page.group == group)
        for (int i = 0; i < page.field_count; ++i)
          if (item_of(page.fields[i])) by_pages.push_back(page.fields[i].item);
    EXPECT_EQ(by_table, by_pages) << "group " << group;
  }
}

// The dots' columns for a run over the groups' pages, each part from column 10:
// one for every field whose index on its page is a multiple of 5.
std::vector<int> dots_of(std::initializer_list<std::initializer_list<int16_t>> parts) {
  std::vector<int> columns;
  for (const auto& groups : parts) {
    int column = 10;
    for (const form_spec& page : form_specs)
      if (std::find(groups.begin(), groups.end(), page.group) != groups.end())
        for (int i = 0; i < page.field_count; i += 5) columns.push_back(column++);
  }
  return columns;
}

// A read shows the network pages' dots, then the fleet page's over them, then the
// unit pages'; programming the unit, fleet and network pages' in one row.
TEST(RunWalk, ARunShowsADotForEveryFifthFieldOfItsPages) {
  std::vector<int> shown;
  run_view view = test::quiet_view;
  view.link.dot = [&shown](int column) { shown.push_back(column); };
  data_set set;
  ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
  test::Radiosim sim(test::sample_radio_text());
  radio_session radio;
  message_logs logs;
  ASSERT_EQ(radio.start(sim.device(), test::quiet_view.link), 1);
  ASSERT_EQ(read_run(view, radio, logs, set).result, run_result::done);
  EXPECT_EQ(shown, dots_of({{GROUP_NETWORK}, {GROUP_FLEET}, {GROUP_UNIT}}));
  ASSERT_TRUE(take_data_set(test::quiet_view, set, DATA_SET_ALL, {}));
  shown.clear();
  ASSERT_EQ(program_run(view, radio, logs, set).result, run_result::done);
  EXPECT_EQ(shown, dots_of({{GROUP_UNIT, GROUP_FLEET, GROUP_NETWORK}}));
  radio.end();
}

}  // namespace items_tests
