// The help window, keysim and the two pick-lists, on the headless screen.
#include "rules/help_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/records.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "rules/help_texts.h"
#include "rules/page_context.h"
#include "tests/support/screen.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace help_window_tests {

using kit::screen_at;
using kit::screen_has;

// The help window's interior starts at screen row 21, column 1.
constexpr int help_top = 21, help_left = 1;
constexpr int single_line_byte = 0x1E, text_byte = 0x17;

struct HelpWindow : ::testing::Test {
  kit::Headless& keys = test::headless();
  int page = 0;

  void SetUp() override {
    vsetkey(FA_COMPLETE, key::f10);
    vsetkey(FA_CLEAR, key::f3);
    vsetkey(FA_PREV_FIELD, 0);
    setup_windows();  // attributes above 16 are set once a window exists
    tblattr(17, text_byte);
    tblattr(20, single_line_byte);
    page = vcreat(8, 78, 17, 0);
    vlocate(page, 1, 1);
    visible(page, 1, 1);
  }

  static std::vector<std::string> rows_of(int w) {
    std::vector<std::string> rows;
    for (int r = 0; r < vcontentrows(w); ++r) rows.push_back(kit::row_text(w, r));
    return rows;
  }
};

TEST_F(HelpWindow, AOneLineTextIsCentredUnderItsTitle) {
  const std::string text(40, 'h');
  h_win = help_screen(nullptr, "%s", text.c_str());
  ASSERT_GT(h_win, 0);
  const kit::Grid& g = kit::screen();
  EXPECT_EQ(vcontentrows(h_win), 1);
  EXPECT_EQ(screen_at(g, help_top, help_left + 39 - 20, 40), text);
  EXPECT_EQ(screen_at(g, help_top, help_left + 18, 1), " ");
  EXPECT_EQ(kit::attr_at(g, help_top, help_left + 19), single_line_byte);
  EXPECT_TRUE(screen_at(g, help_top - 1, 0, 80).find("< Help Window >") != std::string::npos);
  // The page keeps the keyboard.
  EXPECT_EQ(vcurrent(-1), page);
}

TEST_F(HelpWindow, ClosingItClearsTheHandleSoAReusedNumberIsSafe) {
  h_win = help_screen(nullptr, "%s", "help");
  const int help = h_win;
  close_help_window();
  EXPECT_EQ(h_win, 0);
  EXPECT_LT(vviewrows(help), 0);
  close_help_window();  // nothing left to delete; the page stays
  EXPECT_GT(vviewrows(page), 0);
}

TEST_F(HelpWindow, TheLinesFollowTheLengthAndTheCarriageReturns) {
  struct LinesCase {
    std::string text;
    int lines;
  };
  const LinesCase cases[] = {
      {std::string(78, 'a'), 1},
      {std::string(79, 'a'), 2},
      {"a\rb\rc", 3},
      {"short\r", 2},
      {std::string(7 * 78, 'a'), 7},
      {std::string(100, 'a') + "\r" + "b", 2},  // two lines of length hold the break
  };
  for (const LinesCase& c : cases) {
    h_win = help_screen(nullptr, "%s", c.text.c_str());
    ASSERT_GT(h_win, 0) << c.text;
    EXPECT_EQ(vcontentrows(h_win), c.lines) << c.text;
  }
}

TEST_F(HelpWindow, SeveralLinesAreWrittenFromTheLeftAndBreakAtCarriageReturns) {
  h_win = help_screen(nullptr, "first %d\rsecond\rthird", 1);
  ASSERT_GT(h_win, 0);
  const std::vector<std::string> rows = rows_of(h_win);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].substr(0, 8), "first 1 ");
  EXPECT_EQ(rows[1].substr(0, 7), "second ");
  EXPECT_EQ(rows[2].substr(0, 6), "third ");
  EXPECT_EQ(kit::attr_at(kit::screen(), help_top, help_left), text_byte);
}

TEST_F(HelpWindow, ATextTooLongOrEmptyFailsWithAMessage) {
  for (const std::string& text : {std::string(600, 'a'), std::string()}) {
    keys.snap().key('x');
    h_win = help_screen(nullptr, "%s", text.c_str());
    EXPECT_EQ(h_win, 0);
    EXPECT_TRUE(screen_has(keys.snaps().back(), "Error whilst forming the help window"));
    EXPECT_TRUE(keys.script_done());
    const kit::Grid& g = kit::screen();
    EXPECT_FALSE(screen_has(g, "< Help Window >"));
    EXPECT_TRUE(screen_has(g, "F1 Help,"));  // the page instructions are back
    EXPECT_EQ(vcurrent(-1), page);
  }
}

TEST_F(HelpWindow, WithoutACurrentWindowTheDebugStopComesFirst) {
  vdelete(page, 0);
  keys.snap().key('x').snap().key('x');
  EXPECT_EQ(help_screen(nullptr, "text"), 0);
  EXPECT_TRUE(screen_has(keys.snaps()[0], "Debug stop, <help_screen> vcurrent= 0"));
  EXPECT_TRUE(screen_has(keys.snaps()[1], "Error whilst forming the help window"));
  EXPECT_TRUE(keys.script_done());
}

// F1 through a real form: the help of "Call Queue size".
std::vector<int16_t> shown_windows;
int16_t record_help(Form* form) {
  fld_help_105(form);
  shown_windows.push_back(h_win);
  return 1;
}

TEST_F(HelpWindow, F1TwiceShowsOneWindowAndTheFieldStillTakesKeys) {
  int16_t size = 0;
  Form* f = vpreload(1, 0, nullptr, nullptr, nullptr, record_help);
  vdeffld(f, 0, FT_INT16, 1, 3, "Call Queue size", 25, 0, "99", &size, 0);
  keys.key(key::f1).key(key::f1).snap().key(key::f3).type("7").key(key::f10);
  ASSERT_EQ(vread(f, page, 1), 0);
  ASSERT_EQ(shown_windows.size(), 2u);
  EXPECT_LT(vcontentrows(shown_windows[0]), 0);  // the first one is gone
  EXPECT_EQ(vcontentrows(shown_windows[1]), 1);
  EXPECT_TRUE(screen_has(keys.snaps()[0], "Enter a value between 1..19 for call queue size."));
  EXPECT_EQ(size, 7);
}

TEST_F(HelpWindow, TwoPageHelpShowsTheSecondPageAfterAKey) {
  keys.snap().key('x');
  const int16_t second = two_page_help(nullptr, "first page\rmore", "second page\rend");
  ASSERT_GT(second, 0);
  EXPECT_EQ(h_win, second);
  EXPECT_TRUE(screen_has(keys.snaps()[0], "first page"));
  const kit::Grid& g = kit::screen();
  EXPECT_TRUE(screen_has(g, "second page"));
  EXPECT_FALSE(screen_has(g, "first page"));
  EXPECT_TRUE(keys.script_done());
}

struct KeysimCase {
  const char* text;
  int clear_key;
  std::vector<int> keys;
};

TEST(Keysim, TypesTheClearKeyTheTextAndDownThenGivesBackTheKeyboard) {
  const KeysimCase cases[] = {
      {"LD", key::f3, {key::f3, 'L', 'D', key::down}},
      {"19", key::f3, {key::f3, '1', '9', key::down}},
      {"", key::f3, {key::f3, key::down}},
      {"7", key::f(5), {key::f(5), '7', key::down}},  // whatever clears a field
  };
  for (const KeysimCase& c : cases) {
    vsetkey(FA_CLEAR, c.clear_key);
    data_set set;
    rule_memory memory;
    page_context context{set, memory};
    Form form;
    form.context = &context;
    type_into(&form, c.text);
    std::vector<int> seen;
    while (form.keys == keysim && seen.size() < 10) seen.push_back(form.keys(&form));
    EXPECT_EQ(seen, c.keys) << c.text;
    EXPECT_EQ(form.keys, vgetkey) << c.text;
    EXPECT_EQ(context.typed.text, "");  // idle again, its next text cleared first
    EXPECT_FALSE(context.typed.cleared);
  }
}

// A pick-list field followed by a number field, on the headless screen: the first
// authorisation's cover and id of a data set.
struct PickList : HelpWindow {
  data_set set;
  rule_memory memory;
  page_context context{set, memory};
  uint8_t* authorisation = set.unit[0] + unit_field::authorisations.entry(0);
  char* text = reinterpret_cast<char*>(authorisation + unit_field::authorisation::cover);
  Form* form = nullptr;

  void TearDown() override { vfree(form); }

  void open(int text_width, form_fn help) {
    form = vpreload(2, 0, nullptr, nullptr, nullptr, help);
    form->context = &context;
    vdeffld(form, 0, FT_TEXT, 1, 3, "Choice", 25, 0, text_width == 2 ? "!!" : "!!!!", text, 0);
    vdeffld(form, 1, FT_INT16, 2, 3, "Number", 25, 0, "999",
            authorisation + unit_field::authorisation::code, 0);
  }
};

TEST_F(PickList, ChoosingLeaveDespatcherQueueTypesLDAndMovesOn) {
  std::strcpy(text, "SC");
  open(2, fld_help_10);
  keys.key(key::f1).key(key::up).snap().key(key::enter).snap().key(key::f10);
  ASSERT_EQ(vread(form, page, 0), 0);
  const kit::Grid& list = keys.snaps()[0];
  EXPECT_EQ(screen_at(list, 5, 41, 18), "Normal Speech Call");
  EXPECT_EQ(screen_at(list, 7, 41, 22), "Leave Despatcher queue");
  EXPECT_TRUE(screen_has(list, " \x12 cursor,   RETURN to select,    ESC to exit"));
  EXPECT_STREQ(text, "LD");
  EXPECT_EQ(form->curfld, 1);
  EXPECT_EQ(form->keys, vgetkey);
  const kit::Grid& after = keys.snaps()[1];
  EXPECT_FALSE(screen_has(after, "Normal Speech Call"));
  EXPECT_TRUE(screen_has(after, "F1 Help,"));
}

TEST_F(PickList, EscLeavesTheFieldUntouched) {
  std::strcpy(text, "SC");
  open(2, fld_help_10);
  keys.key(key::f1).key(key::down).key(key::esc).key(key::f10);
  ASSERT_EQ(vread(form, page, 0), 0);
  EXPECT_STREQ(text, "SC");
  EXPECT_EQ(form->curfld, 0);
  EXPECT_EQ(form->keys, vgetkey);
}

// The cover's pick-list on the cover, the acquisition id's help after it.
int16_t cover_then_id_help(Form* f) { return f->curfld == 0 ? fld_help_16_a(f) : fld_help_16_b(f); }

TEST_F(PickList, ACoverTypesItsFourLettersAndTheIdGetsTheCursorAndItsHelp) {
  set.netwk[0][netwk_field::network_type] = 'N';
  set.netwk[0][netwk_field::network_type + 1] = 0;
  open(4, cover_then_id_help);
  keys.key(key::f1).snap().key('f').key(key::enter).key(key::f1).snap().key(key::f10);
  ASSERT_EQ(vread(form, page, 0), 0);
  const kit::Grid& list = keys.snaps()[0];
  EXPECT_EQ(screen_at(list, 3, 61, 4), "ZONE");
  EXPECT_EQ(screen_at(list, 6, 61, 4), "NONE");
  EXPECT_STREQ(text, "FULL");
  EXPECT_EQ(form->curfld, 1);
  // The page is current again, so the id's help window can be formed.
  EXPECT_TRUE(screen_has(keys.snaps()[1], "Enter an acquisation id between  0 and 511"));
}

}  // namespace help_window_tests
