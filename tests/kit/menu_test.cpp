// The pop-up pick list.
#include "kit/menu.h"

#include <gtest/gtest.h>

#include "kit/keys.h"
#include "tests/support/screen.h"

namespace {

const MenuItem call_types[] = {{"Normal Speech Call", ""},
                               {"Enter Despatcher queue", ""},
                               {"Leave Despatcher queue", ""},
                               {"", ""}};

struct PickCase {
  const char* name;
  std::vector<int> keys;
  int result;
};

TEST(PickList, ChoosesWithEnterAndLeavesWithEsc) {
  const PickCase cases[] = {
      {"enter on the first", {key::enter}, 1},
      {"down twice", {key::down, key::down, key::enter}, 3},
      {"up wraps to the last", {key::up, key::enter}, 3},
      {"down wraps to the first", {key::down, key::down, key::down, key::enter}, 1},
      {"first letter", {'l', key::enter}, 3},
      {"first letter ignores case", {'E', key::enter}, 2},
      {"a letter that matches nothing", {'x', key::enter}, 1},
      {"esc", {key::down, key::esc}, 0},
  };
  kit::Headless& keys = test::headless();
  tblattr(1, 0x07);
  for (const PickCase& c : cases) {
    for (int k : c.keys) keys.key(k);
    EXPECT_EQ(vpumenu(5, 40, nullptr, 1, 3, 1, call_types, 0, nullptr), c.result) << c.name;
  }
}

TEST(PickList, ShowsItsItemsFramedAndHighlightsTheCurrentOne) {
  kit::Headless& keys = test::headless();
  tblattr(3, 0x70);
  keys.key(key::down).snap().key(key::esc);
  ASSERT_EQ(vpumenu(5, 40, nullptr, 1, 3, 1, call_types, 0, nullptr), 0);
  const kit::Grid& g = keys.snaps()[0];
  EXPECT_EQ(kit::screen_at(g, 5, 41, 18), "Normal Speech Call");
  EXPECT_EQ(kit::screen_at(g, 6, 41, 22), "Enter Despatcher queue");
  EXPECT_EQ(kit::attr_at(g, 6, 41), 0x70);
  EXPECT_EQ(kit::attr_at(g, 5, 41), 0x07);
  EXPECT_EQ(g[4][39].ch, 0xDA);  // top-left frame corner
  // The window is gone afterwards.
  EXPECT_FALSE(kit::screen_has(kit::screen(), "Normal Speech Call"));
}

// A bar whose labels start with letters: a letter no item of the open pull-down
// starts with moves to the bar entry it starts.
const MenuItem bar[] = {{"File", ""}, {"Edit", ""}, {"Find", ""}, {"", ""}};
const MenuItem file_items[] = {{"Open", ""}, {"Save", ""}, {"", ""}};
const MenuItem edit_items[] = {{"Copy", ""}, {"Erase", ""}, {"", ""}};
const MenuItem find_items[] = {{"Next", ""}, {"", ""}};
const MenuItem* const lettered[] = {bar, file_items, edit_items, find_items, nullptr};

TEST(MenuBar, LettersMoveInThePullDownOrAlongTheBar) {
  const PickCase cases[] = {
      {"a letter of an item moves the highlight", {'s', key::enter}, 102},
      {"a letter of another bar entry moves there", {'e', key::enter}, 201},
      {"an item's letter wins over the bar", {'e', 'e', key::enter}, 202},
      {"the bar search starts after the current entry", {'f', key::enter}, 301},
      {"a letter that matches nothing is ignored", {'z', key::enter}, 101},
      {"right from the last wraps to the first", {key::left, key::right, key::enter}, 101},
  };
  kit::Headless& keys = test::headless();
  for (const PickCase& c : cases) {
    for (int k : c.keys) keys.key(k);
    EXPECT_EQ(vpdmenu(1, 1, MENU_DOWN, 1, 3, lettered, 0, nullptr, 0, nullptr), c.result) << c.name;
  }
}

TEST(MenuBar, ABarEntryWithoutAPullDownIsAnError) {
  test::headless();
  const MenuItem* const short_lists[] = {bar, file_items, nullptr};
  EXPECT_LT(vpdmenu(1, 1, MENU_DOWN, 1, 3, short_lists, 1, nullptr, 0, nullptr), 0);
}

TEST(PickList, GivesTheCurrentWindowBack) {
  kit::Headless& keys = test::headless();
  int page = vcreat(3, 10, 1, 0);
  visible(page, 1, 1);
  keys.key(key::enter);
  ASSERT_EQ(vpumenu(5, 40, nullptr, 1, 3, 1, call_types, 0, nullptr), 1);
  EXPECT_EQ(vcurrent(-1), page);
}

}  // namespace
