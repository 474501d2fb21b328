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

TEST(PickList, GivesTheCurrentWindowBack) {
  kit::Headless& keys = test::headless();
  int page = vcreat(3, 10, 1, 0);
  visible(page, 1, 1);
  keys.key(key::enter);
  ASSERT_EQ(vpumenu(5, 40, nullptr, 1, 3, 1, call_types, 0, nullptr), 1);
  EXPECT_EQ(vcurrent(-1), page);
}

}  // namespace
