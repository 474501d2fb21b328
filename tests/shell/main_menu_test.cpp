// The main menu.
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "kit/keys.h"
#include "kit/window.h"
#include "tests/support/screen.h"

namespace {

struct MainMenu : ::testing::Test {
  kit::Headless& keys = test::headless();
  void SetUp() override {
    vcreat(1, 1, 1, 0);
    tblattr(21, 0x70);
    tblattr(22, 0x0F);
  }
};

struct MenuCase {
  const char* name;
  int bar, item;
  std::vector<int> keys;
  int code;
};

TEST_F(MainMenu, ReturnsTheCodeOfTheChosenEntry) {
  const MenuCase cases[] = {
      {"Enter at the start", 0, 0, {key::enter}, 101},
      {"Right on Quit moves to Disk", 5, 0, {key::right, key::enter}, 101},
      {"Left on Disk moves to Quit", 0, 0, {key::left, key::enter}, 601},
      {"Up on save all highlights load all", 0, 0, {key::up, key::enter}, 104},
      {"print network data", 3, 1, {key::enter}, 402},
      {"DOS shell", 4, 0, {key::enter}, 501},
      {"the given item of the Edit pull-down", 2, 4, {key::enter}, 305},
      {"a later pull-down opens on its first item", 2, 4, {key::right, key::left, key::enter}, 301},
      {"bar index -1 opens on Disk", -1, -1, {key::enter}, 101},
      {"bar index past the end opens on Disk", 9, 0, {key::enter}, 101},
      {"space moves to the next item", 0, 0, {' ', ' ', key::enter}, 103},
      {"a letter matches no label", 1, 0, {'r', key::enter}, 201},
      {"ESC", 2, 3, {key::down, key::esc}, 0},
  };
  for (const MenuCase& c : cases) {
    for (int k : c.keys) keys.key(k);
    EXPECT_EQ(main_menu(c.bar, c.item), c.code) << c.name;
  }
}

TEST_F(MainMenu, DrawsTheBarAndThePullDownWithTheHighlight) {
  keys.snap().key(key::esc);
  ASSERT_EQ(main_menu(2, 4), 0);
  const kit::Grid& g = keys.snaps()[0];
  EXPECT_EQ(kit::screen_at(g, 1, 1, 51), " Disk    Radio    Edit    Print    Utility    Quit ");
  // " Edit " is highlighted on the bar; its pull-down opens under it at column 18.
  EXPECT_EQ(kit::attr_at(g, 1, 18), 0x70);
  EXPECT_EQ(kit::attr_at(g, 1, 1), 0x0F);
  EXPECT_EQ(g[2][17].ch, 0xDA);
  EXPECT_EQ(kit::screen_at(g, 7, 19, 19), " NETWORK - Identity");
  EXPECT_EQ(kit::attr_at(g, 7, 19), 0x70);
  EXPECT_EQ(kit::attr_at(g, 3, 19), 0x0F);
  // The highlight spans the longest label, 38 characters.
  EXPECT_EQ(kit::attr_at(g, 7, 19 + 37), 0x70);
  EXPECT_EQ(kit::attr_at(g, 7, 19 + 38), 0x0F);
}

}  // namespace
