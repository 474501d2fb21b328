// The edit pages through the headless screen: what each page shows, ESC, the low
// access level, the automatic filling of fields, blank zeros and printing.
#include "pages/page_editor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "convert/checks.h"
#include "data/default_data.h"
#include "data/records.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "pages/catalogue.h"
#include "rules/help_window.h"
#include "rules/page_context.h"
#include "rules/page_instructions.h"
#include "tests/support/screen.h"

namespace {

using kit::screen_at;

// Attribute bytes given to the program's attribute numbers 17 to 24, all distinct
// so that a cell tells which number it was drawn in.
constexpr int attr_bytes[8] = {0x1E, 0x1F, 0x1A, 0x17, 0x4F, 0x30, 0x2E, 0x2F};
int byte_of(int number) { return attr_bytes[number - 17]; }

// The headless screen, noting in order each key it hands out ('k') and each beep
// ('b'), so that a test can tell whether a message came before the beep.
struct Recorder : kit::Headless {
  std::string events;
  int read_key(int timeout_ms) override {
    const int k = Headless::read_key(timeout_ms);
    if (k) events += 'k';
    return k;
  }
  void beep() override {
    Headless::beep();
    events += 'b';
  }
};

Recorder& install_recorder() {
  auto r = std::make_unique<Recorder>();
  Recorder& ref = *r;
  kit::set_backend(std::move(r));
  return ref;
}

struct PageEditor : ::testing::Test {
  Recorder& keys = install_recorder();
  data_set set;
  rule_memory memory;  // the screen program's, kept from page to page

  void SetUp() override {
    vsetkey(FA_COMPLETE, key::f10);
    vsetkey(FA_CLEAR, key::f3);
    vsetkey(FA_PREV_FIELD, 0);
    int first = vcreat(2, 78, 1, 0);
    for (int n = 17; n <= 24; ++n) tblattr(n, byte_of(n));
    vdeattr(24, 23, 22, 21, 22);
    vdelete(first, 0);
    setup_windows();
    ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
  }
};

// The text at content row `row`, column `col` of a page window whose view starts at
// content row `top`.
std::string page_at(const kit::Grid& g, int row, int col, int len, int top = 0) {
  return screen_at(g, 1 + row - top, 1 + col, len);
}

struct Shown {
  int row, col;
  const char* text;
};

struct PageCase {
  int code;
  const char* title;
  std::vector<Shown> shown;  // fixed texts, prompts and default values
};

TEST_F(PageEditor, EveryPageOpensWithItsTitleTextsPromptsAndValues) {
  const PageCase pages[] = {
      {301,
       "< Unit Identities Page >",
       {{5, 33, "Number  Prefix/Ident (MPT 1327 Format)"},
        {1, 3, "Manufacturer Code"},
        {1, 36, "4  "},
        {6, 3, "Own Individual Number"},
        {6, 36, "200"},
        {12, 33, "Lowest - Highest indiv numbers"},
        {12, 66, "200"},
        {12, 70, "-"},
        {12, 72, "899"},
        {15, 45, "Radio Unit Control Category"},
        {15, 74, "A"},
        {16, 74, "Y"}}},
      {302,
       "< Single Digit Call Numbers Page >",
       {{1, 23, "Type  Prefix/Fleet/Ident   Prefix/Ident (in MPT 1327)"},
        {2, 23, "       Num  / Num / Num          /      (   Format  )"},
        {3, 5, "Preset Number 0"},
        {3, 25, "SC"},
        {12, 5, "Preset Number 9"},
        {12, 25, "SC"}}},
      {303,
       "< Acquisition Authorisation Page >",
       {{1, 29, "Type      Code"},
        {2, 5, "Authorisation 1"},
        {2, 29, "NONE"},
        {9, 5, "Authorisation 8"},
        {11, 5, "Home Zone"},
        {11, 39, "1  "}}},
      {304,
       "< Fleet Identities Page >",
       {{2, 5, "Number Prefix"},
        {2, 39, "200"},
        {3, 5, "Fleet Number"},
        {3, 38, "2001"},
        {6, 5, "Highest Group Number in fleet"},
        {6, 39, "998"},
        {10, 5, "Ptt Initiates Call"},
        {10, 41, "Y"}}},
      {305,
       "< Network Identity Page >",
       {{12, 5, "System BCAST message"},
        {13, 39, "[sec]"},
        {15, 5, "Call accepted for call-back"},
        {2, 5, "Type of Network"},
        {2, 37, "N"},
        {5, 37, "7"},
        {13, 36, "1 "},
        {16, 36, "Y"}}},
      {306,
       "< Network Hunt Page >",
       {{6, 5, "Non Applicable Hunt Channels"},
        {8, 37, "Block no.       channels"},
        {13, 54, "-"},
        {2, 5, "Highest Channel in Network"},
        {2, 35, "503 "},
        {13, 41, "10"}}},
      {307,
       "< Normal Hunt Page >",
       {{1, 3, "Normal Hunt Channel 1 :"},
        {1, 28, "C"},
        {16, 44, "Normal Hunt Channel 32:"},
        {16, 69, "C"}}},
      {308,
       "< Network Timeouts Page >",
       {{1, 5, "TC"},
        {1, 33, "60 "},
        {2, 37, "[min]"},
        {12, 5, "NT"},
        {12, 32, "103 "},
        {12, 37, "bit periods"},
        {13, 5, "Default Call Time Limit"}}},
      {309,
       "< Error Parameter Page >",
       {{1, 5, "NC1"},
        {1, 33, "20 "},
        {1, 37, "cont"},
        {1, 48, "6  "},
        {1, 52, "shared"},
        {13, 5, "NI"},
        {13, 33, "4  "}}},
      {310,
       "< Channel Frequency Page >",
       {{2, 5, "Channel Spacing"},
        {2, 21, "12.500"},
        {2, 28, "[kHz]"},
        {4, 5, "Channel Block    Channel   Frequency of first channel in Block [MHz]"},
        {6, 9, "1"},
        {6, 20, "1   "},
        {6, 24, "-"},
        {6, 25, "503 "},
        {6, 42, "201.2125"},
        {6, 57, "193.2125"},
        {17, 9, "12"}}},
  };
  for (const PageCase& p : pages) {
    keys.snap().key(key::esc);
    EXPECT_NE(create_form(set, memory, p.code, 1, nullptr, nullptr), page_end::failed) << p.code;
    const kit::Grid& g = keys.snaps().back();
    EXPECT_NE(kit::screen_line(g, 0).find(p.title), std::string::npos) << p.code;
    for (const Shown& s : p.shown)
      EXPECT_EQ(page_at(g, s.row, s.col, static_cast<int>(std::strlen(s.text))), s.text)
          << p.code << " at " << s.row << ", " << s.col;
    // The page's instructions stand on the status line while it is open, and go with it.
    EXPECT_TRUE(
        kit::screen_has(g, "ENTER data,    \x12   page,   \x19  cursor,           ESC to abort"));
    EXPECT_FALSE(kit::screen_has(kit::screen(), "F1 Help"));
    EXPECT_FALSE(kit::screen_has(kit::screen(), p.title));
  }
}

// The hunt channel count field is hidden: nothing of it is drawn over "Revalidation
// Hunt Time" on the same row, also after its pre-programming check failed.
TEST_F(PageEditor, AHiddenFieldDrawsNothingEvenAfterItsCheckFailed) {
  const field_spec& count = form_specs[5].fields[3];
  ASSERT_STREQ(count.item, "22");
  ASSERT_TRUE(check_fails(find_item(set, "22")));  // every hunt channel of the default set is on 0
  keys.snap().key(key::esc);
  EXPECT_NE(create_form(set, memory, 306, 1, nullptr, nullptr), page_end::failed);
  EXPECT_EQ(page_at(keys.snaps().back(), 4, 5, 30), "Revalidation Hunt Time        ");
}

TEST_F(PageEditor, ThePageWindowHasItsFrameTitleAndColours) {
  keys.snap().key(key::esc);
  ASSERT_NE(create_form(set, memory, 301, 1, nullptr, nullptr), page_end::failed);
  const kit::Grid& g = keys.snaps()[0];
  // Interior at row 1, column 1, 18 rows by 78 columns, inside a single frame.
  EXPECT_EQ(screen_at(g, 0, 0, 1), "\xDA");
  EXPECT_EQ(screen_at(g, 19, 0, 1), "\xC0");
  EXPECT_EQ(screen_at(g, 19, 79, 1), "\xD9");
  EXPECT_EQ(kit::attr_at(g, 0, 0), byte_of(18));
  const int title_col = static_cast<int>(kit::screen_line(g, 0).find("< Unit"));
  EXPECT_EQ(kit::attr_at(g, 0, title_col), byte_of(19));
  EXPECT_EQ(kit::attr_at(g, 1 + 0, 1 + 70), byte_of(17));  // an empty content cell
  EXPECT_EQ(kit::attr_at(g, 1 + 5, 1 + 33), byte_of(20));  // a fixed text
  EXPECT_EQ(kit::attr_at(g, 1 + 7, 1 + 3), byte_of(24));   // a prompt without the cursor
  EXPECT_EQ(kit::attr_at(g, 1 + 6, 1 + 3), byte_of(23));   // the cursor's prompt
  EXPECT_EQ(kit::attr_at(g, 1 + 6, 1 + 36), byte_of(21));  // the cursor's field
}

TEST_F(PageEditor, PgDnShowsTheLowerRowsOfTheChannelFrequencyPage) {
  // Block 6 ends at the highest channel, so the field the cursor lands on is not filled.
  put_i16(set.netwk[0] + 298 + 20 * 5 + 2, 503);
  keys.key(key::pgdn).snap().key(key::esc);
  ASSERT_NE(create_form(set, memory, 310, 1, nullptr, nullptr), page_end::failed);
  const kit::Grid& g = keys.snaps()[0];
  for (int block = 13; block <= 20; ++block) {
    const std::string prompt = std::to_string(block);
    EXPECT_EQ(page_at(g, 5 + block, 9, static_cast<int>(prompt.size()), 12), prompt);
    EXPECT_EQ(page_at(g, 5 + block, 24, 1, 12), "-");
  }
}

TEST_F(PageEditor, EscUndoesEveryChangeOfThePageWithoutAMessage) {
  // PgDn brings the cursor to "Restrict indiv calls"; then "Restrict group calls" and
  // "Despatcher mobile" are changed too, and entering "Call Queue size" types 19.
  keys.key(key::pgdn).key(key::f3).type("Y").key(key::tab);  // restrict indiv
  keys.key(key::tab).key(key::tab);                          // lowest, highest indiv
  keys.key(key::f3).type("Y").key(key::tab);                 // restrict group
  keys.key(key::tab).key(key::tab);                          // lowest, highest group
  keys.key(key::f3).type("Y").key(key::tab);                 // despatcher mobile
  keys.snap().key(key::esc);
  ASSERT_EQ(create_form(set, memory, 301, 1, nullptr, nullptr), page_end::abandoned);
  EXPECT_TRUE(keys.script_done());  // no message took a key
  const kit::Grid& g = keys.snaps()[0];
  EXPECT_EQ(page_at(g, 12, 25, 1, 12), "Y");
  EXPECT_EQ(page_at(g, 13, 25, 1, 12), "Y");
  EXPECT_EQ(page_at(g, 15, 25, 1, 12), "Y");
  EXPECT_EQ(page_at(g, 16, 25, 2, 12), "19");
  EXPECT_EQ(get_i16(set.unit2[0] + 60), 0);
  EXPECT_EQ(get_i16(set.unit2[0] + 62), 0);
  EXPECT_EQ(get_i16(set.unit2[0] + 72), 0);
  EXPECT_EQ(get_i16(set.unit[0] + 86), 1);
}

// The fleet page's rules also store the lowest individual and group numbers and
// the two-digit flags; ESC undoes those too, so no later page tests against them.
TEST_F(PageEditor, EscOnTheFleetPageUndoesTheDerivedValuesToo) {
  std::vector<uint8_t> before(set.fleet[0], set.fleet[0] + fleet_size);
  keys.key(key::tab).key(key::tab).key(key::f3).type("89").key(key::tab);  // highest indiv
  keys.key(key::tab).key(key::f3).type("95").key(key::tab);                // highest group
  keys.key(key::esc);
  ASSERT_NE(create_form(set, memory, 304, 1, nullptr, nullptr), page_end::failed);
  EXPECT_TRUE(keys.script_done());
  EXPECT_EQ(std::vector<uint8_t>(set.fleet[0], set.fleet[0] + fleet_size), before);
}

TEST_F(PageEditor, EscInANonApplicableHuntBlockOnlyMovesOn) {
  // Shift-Tab wraps to block 10's last field; ESC there moves on to the first field,
  // where the second ESC leaves the page.
  keys.key(key::shift_tab).key(key::f3).type("77").key(key::esc).snap().key(key::esc);
  ASSERT_NE(create_form(set, memory, 306, 1, nullptr, nullptr), page_end::failed);
  EXPECT_TRUE(keys.script_done());
  EXPECT_EQ(page_at(keys.snaps()[0], 13, 56, 4), "    ");
  EXPECT_EQ(get_i16(set.netwk2[0] + 46), 0);
}

TEST_F(PageEditor, TheLowAccessLevelShowsNetworkPagesReadOnly) {
  const int first_values[][3] = {
      // code, content row and field column of the first active field
      {305, 2, 37}, {306, 1, 35}, {307, 1, 28}, {308, 1, 33}, {309, 1, 33}, {310, 2, 21}};
  for (const auto& p : first_values) {
    // Typing and F3 in the first two fields leave the page as it was drawn.
    keys.snap().key(key::f3).type("7").key(key::tab).key(key::f3).type("7").snap().key(key::esc);
    EXPECT_NE(create_form(set, memory, p[0], 0, nullptr, nullptr), page_end::failed);
    const kit::Grid& before = keys.snaps()[keys.snaps().size() - 2];
    const kit::Grid& after = keys.snaps().back();
    EXPECT_NE(page_at(before, p[1], p[2], 1), " ") << p[0];
    for (int row = 1; row <= 18; ++row)
      EXPECT_EQ(kit::screen_line(after, row), kit::screen_line(before, row))
          << p[0] << " row " << row;
  }
  // Completing a read-only page stores nothing.
  const std::vector<uint8_t> saved(set.netwk[0], set.netwk[0] + netwk_size);
  keys.key(key::f3).type("5").key(key::tab).key(key::f3).type("5").key(key::f10);
  ASSERT_NE(create_form(set, memory, 305, 0, nullptr, nullptr), page_end::failed);
  EXPECT_EQ(std::vector<uint8_t>(set.netwk[0], set.netwk[0] + netwk_size), saved);
  // The fleet page stays editable.
  keys.key(key::f3).type("7").snap().key(key::esc);
  ASSERT_NE(create_form(set, memory, 304, 0, nullptr, nullptr), page_end::failed);
  EXPECT_EQ(page_at(keys.snaps().back(), 2, 39, 3), "7  ");
}

// The network hunt page's completion check clears the blocks after the list's
// end; at the low level, where nothing may change, F10 leaves them too.
TEST_F(PageEditor, CompletingAReadOnlyPageChangesNoData) {
  put_i16(set.netwk2[0] + 8 + 4, 300);  // block 2 left over after an empty block 1
  put_i16(set.netwk2[0] + 8 + 6, 310);
  const std::vector<uint8_t> saved(set.netwk2[0], set.netwk2[0] + netwk2_size);
  keys.key(key::f10);
  ASSERT_NE(create_form(set, memory, 306, 0, nullptr, nullptr), page_end::failed);
  EXPECT_EQ(std::vector<uint8_t>(set.netwk2[0], set.netwk2[0] + netwk2_size), saved);
}

TEST_F(PageEditor, EnteringTheCallRangeFillsItFromTheFleet) {
  put_i16(set.fleet[0] + fleet_field::lowest_indiv, 210);
  put_i16(set.fleet[0] + fleet_field::highest_indiv, 850);
  // PgDn lands on "Restrict indiv calls" (N); Tab enters the lowest number, which is
  // filled and left, and so is the highest; the cursor ends on "Restrict group calls".
  keys.key(key::pgdn).key(key::tab).snap().key(key::f10);
  ASSERT_NE(create_form(set, memory, 301, 1, nullptr, nullptr), page_end::failed);
  EXPECT_EQ(page_at(keys.snaps()[0], 12, 66, 3, 12), "210");
  EXPECT_EQ(page_at(keys.snaps()[0], 12, 72, 3, 12), "850");
  EXPECT_EQ(get_i16(set.unit2[0] + unit2_field::lowest_indiv), 210);
  EXPECT_EQ(get_i16(set.unit2[0] + unit2_field::highest_indiv), 850);
}

TEST_F(PageEditor, EnteringABlockStartProposesTheChannelAfterThePreviousBlock) {
  struct Case {
    int previous_last;  // block 6's last channel; the highest channel is 503
    const char* shown;  // block 7's first channel once the cursor is in it
  };
  const Case cases[] = {{40, "41  "}, {502, "503 "}, {503, "    "}};
  for (const Case& c : cases) {
    put_i16(set.netwk[0] + 298 + 20 * 5 + 2, static_cast<int16_t>(c.previous_last));
    keys.key(key::pgdn).snap().key(key::esc);  // PgDn puts the cursor on block 7
    ASSERT_NE(create_form(set, memory, 310, 1, nullptr, nullptr), page_end::failed);
    EXPECT_EQ(page_at(keys.snaps().back(), 12, 20, 4, 12), c.shown) << c.previous_last;
  }
}

// A value its rule refuses beeps and is cleared to be typed afresh; the value
// before stays until one is taken. A refusal that keeps the text (a spacing of no
// radio type's step) beeps and leaves what was typed to be corrected.
TEST_F(PageEditor, ARefusedValueBeepsAndIsClearedOrKeptAsItsRuleSays) {
  const struct {
    int code;
    const char* refused;  // typed into the page's first field, then Enter
    int row, col;
    const char* shown;  // the field after the refusal
    const char* taken;  // typed over it, then F10
  } cases[] = {
      {fleet_identities_code, "400", 2, 39, "   ", "250"},      // number prefix
      {channel_frequencies_code, "20", 2, 21, "20    ", "25"},  // channel spacing, 20 kHz
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refused);
    const int beeps = keys.beeps();
    keys.key(key::f3).type(c.refused).key(key::enter).snap().key(key::f3).type(c.taken);
    keys.key(key::f10);
    ASSERT_NE(create_form(set, memory, c.code, 1, nullptr, nullptr), page_end::failed);
    EXPECT_EQ(keys.beeps() - beeps, 1);
    EXPECT_EQ(page_at(keys.snaps().back(), c.row, c.col, static_cast<int>(std::strlen(c.shown))),
              c.shown);
  }
  EXPECT_EQ(fleet_word(set, fleet_field::number_prefix), 250);
  EXPECT_EQ(get_f64(&set.netwk[0][netwk_field::channel_spacing]), 25.0);
}

// What the channel frequency page's rules identify (block 1's radio type) is
// remembered from one visit of the page to the next, a visit left with ESC too:
// the frequencies' helps then name the type's band. Rules that have identified
// none list the types.
TEST_F(PageEditor, AChannelPageLeftWithEscKeepsItsRadioTypeForTheNextVisit) {
  // From the spacing: block 1's start (filled in, then left), its end, its receive
  // frequency.
  const auto to_receive = [this] { keys.key(key::tab).key(key::tab); };
  const auto visit = [this](rule_memory& rules) {
    return create_form(set, rules, channel_frequencies_code, 1, nullptr, nullptr);
  };
  to_receive();
  keys.key(key::tab).key(key::f1).snap().key(key::esc);  // the transmit frequency's help
  ASSERT_EQ(visit(memory), page_end::abandoned);
  EXPECT_TRUE(kit::screen_has(keys.snaps().back(), "Enter a multiple of 12.5 kHz"));
  to_receive();
  keys.key(key::f1).snap().key(key::esc);  // the receive frequency's help, nothing left
  ASSERT_EQ(visit(memory), page_end::abandoned);
  EXPECT_TRUE(kit::screen_has(keys.snaps().back(), "Enter a multiple of 12.5 kHz"));
  rule_memory fresh;
  to_receive();
  keys.key(key::f1).snap().key('x').snap().key(key::esc);
  ASSERT_EQ(visit(fresh), page_end::abandoned);
  const std::size_t n = keys.snaps().size();
  ASSERT_EQ(n, 4u);
  EXPECT_TRUE(kit::screen_has(keys.snaps()[n - 2], "Press any key for more..."));
  EXPECT_FALSE(kit::screen_has(keys.snaps()[n - 1], "Enter a multiple of"));
}

// A rule's message shows on the status line and waits for a key before the
// refusal beeps: an acquisition id on a network of no known type.
TEST_F(PageEditor, ARulesMessageComesBeforeItsBeep) {
  set.netwk[0][netwk_field::network_type] = 'X';
  // Tab leaves authorisation 1's cover (NONE) for its id.
  keys.key(key::tab).key(key::f3).type("1").key(key::enter).snap().key('x').key(key::esc);
  ASSERT_NE(create_form(set, memory, acquisition_code, 1, nullptr, nullptr), page_end::failed);
  EXPECT_TRUE(kit::screen_has(keys.snaps().back(), "Invalid network specified"));
  EXPECT_EQ(keys.events.substr(keys.events.size() - 3), "kbk");  // 'x', the beep, ESC
}

// The field entry actions' rules, each called as the form calls it.
struct ActionCase {
  const char* name;
  int page, field;
  form_fn action;
  void (*prepare)(data_set& set);
  const char* typed;  // null: nothing is typed
};

const ActionCase action_cases[] = {
    {"88 unrestricted", 0, 18, fldset_88,
     [](data_set& set) { put_i16(set.fleet[0] + fleet_field::lowest_indiv, 210); }, "210"},
    {"88 restricted", 0, 18, fldset_88, [](data_set& set) { put_i16(set.unit2[0] + 60, 1); },
     nullptr},
    {"99 lowest 0", 0, 19, fldset_99,
     [](data_set& set) {
       put_i16(set.unit2[0] + unit2_field::lowest_indiv, 0);
       put_i16(set.unit2[0] + 60, 1);
     },
     "0"},
    {"99 unrestricted", 0, 19, fldset_99,
     [](data_set& set) { put_i16(set.fleet[0] + fleet_field::highest_indiv, 850); }, "850"},
    {"99 restricted", 0, 19, fldset_99, [](data_set& set) { put_i16(set.unit2[0] + 60, 1); },
     nullptr},
    {"89 no fleet groups", 0, 21, fldset_89,
     [](data_set& set) {
       put_i16(set.fleet[0] + fleet_field::highest_group, 0);
       put_i16(set.unit2[0] + 62, 1);
     },
     "0"},
    {"89 unrestricted", 0, 21, fldset_89,
     [](data_set& set) { put_i16(set.fleet[0] + fleet_field::lowest_group, 905); }, "905"},
    {"89 restricted", 0, 21, fldset_89, [](data_set& set) { put_i16(set.unit2[0] + 62, 1); },
     nullptr},
    {"100 lowest 0", 0, 22, fldset_100,
     [](data_set& set) {
       put_i16(set.unit2[0] + unit2_field::lowest_group, 0);
       put_i16(set.unit2[0] + 62, 1);
     },
     "0"},
    {"100 unrestricted", 0, 22, fldset_100,
     [](data_set& set) { put_i16(set.fleet[0] + fleet_field::highest_group, 990); }, "990"},
    {"100 restricted", 0, 22, fldset_100, [](data_set& set) { put_i16(set.unit2[0] + 62, 1); },
     nullptr},
    {"105 despatcher", 0, 24, fldset_105, [](data_set& set) { put_i16(set.unit2[0] + 72, 1); },
     "19"},
    {"105 no despatcher", 0, 24, fldset_105, [](data_set&) {}, nullptr},
    {"block 1", 9, 2, fill_in_channel_no, [](data_set& set) { put_i16(set.netwk[0] + 20, 5); },
     "5"},
    {"block 1 above highest", 9, 2, fill_in_channel_no,
     [](data_set& set) { put_i16(set.netwk[0] + 20, 504); }, nullptr},
    {"block 2", 9, 6, fill_in_channel_no, [](data_set& set) { put_i16(set.netwk[0] + 300, 100); },
     "101"},
    {"block 2 at highest", 9, 6, fill_in_channel_no,
     [](data_set& set) { put_i16(set.netwk[0] + 300, 502); }, "503"},
    {"block 2 above highest", 9, 6, fill_in_channel_no, [](data_set&) {}, nullptr},
};

TEST_F(PageEditor, FieldEntryActionsTypeTheirValueOnlyWhenTheRuleSaysSo) {
  for (const ActionCase& c : action_cases) {
    ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
    c.prepare(set);
    Form* form = define_form(set, c.page);
    ASSERT_NE(form, nullptr);
    page_context context{set, memory};
    form->context = &context;
    form->user = static_cast<int16_t>(c.page);
    form->curfld = static_cast<int16_t>(c.field);
    EXPECT_EQ(c.action(form), 1) << c.name;
    EXPECT_EQ(context.typed.text, c.typed ? c.typed : "") << c.name;
    EXPECT_EQ(form->keys, c.typed ? &keysim : &vgetkey) << c.name;
    vfree(form);
  }
}

TEST_F(PageEditor, AZeroOpensBlankOnlyInFieldsWithTheExtension) {
  const struct {
    int code;
    Shown shown;
  } cases[] = {
      {301, {7, 36, "   "}},       // group number 0, with the extension
      {301, {7, 47, "/    "}},     // ident 0 behind its slash
      {302, {3, 35, "/    /"}},    // fleet number 0
      {310, {7, 42, "        "}},  // a frequency 0.0
      {310, {6, 20, "1   "}},      // not zero: shown
      {303, {2, 39, "0  "}},       // zero without the extension
      {308, {7, 33, "60 "}},
  };
  for (const auto& c : cases) {
    keys.snap().key(key::esc);
    ASSERT_NE(create_form(set, memory, c.code, 1, nullptr, nullptr), page_end::failed);
    const Shown& s = c.shown;
    EXPECT_EQ(page_at(keys.snaps().back(), s.row, s.col, static_cast<int>(std::strlen(s.text))),
              s.text)
        << c.code << " at " << s.row << ", " << s.col;
  }
}

TEST_F(PageEditor, TheExtensionLooksAtTheWholeValueOfEachType) {
  int16_t i16 = 0;
  int32_t i32_zero = 0, i32_big = 65536;
  double d_zero = 0.0, d_half = 0.5;
  char text[4] = "";
  Form* form = vpreload(6, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(form, 0, FT_INT16, 0, 0, "", 0, 3, nullptr, &i16, 0);
  vdeffld(form, 1, FT_INT32, 1, 0, "", 0, 6, nullptr, &i32_zero, 0);
  vdeffld(form, 2, FT_INT32, 2, 0, "", 0, 6, nullptr, &i32_big, 0);
  vdeffld(form, 3, FT_DOUBLE, 3, 0, "", 0, 6, nullptr, &d_zero, 0);
  vdeffld(form, 4, FT_DOUBLE, 4, 0, "", 0, 6, nullptr, &d_half, 0);
  vdeffld(form, 5, FT_TEXT, 5, 0, "", 0, 3, nullptr, text, 0);
  const bool shown_after[6] = {false, false, true, false, true, true};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(extnd_decl_1(form, i), 1);
    EXPECT_EQ((form->fields[i].eflags & EF_SHOWCUR) != 0, shown_after[i]) << i;
  }
  vfree(form);
}

TEST_F(PageEditor, EnteringAFieldClosesTheHelpWindow) {
  h_win = static_cast<int16_t>(vcreat(3, 30, 1, 0));
  visible(h_win, 1, 0);
  const int help = h_win;
  keys.key(key::esc);
  ASSERT_NE(create_form(set, memory, 304, 1, nullptr, nullptr), page_end::failed);
  EXPECT_LT(vviewrows(help), 0);
}

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(PageEditor, PrintingWritesTheTitleLineThenTheWindowRows) {
  test::enter_temp_dir();
  FILE* stream = std::fopen("page.txt", "w");
  ASSERT_NE(stream, nullptr);
  // No key is read: the page draws itself and finishes at once.
  ASSERT_NE(create_form(set, memory, 301, 1, "page.txt", stream), page_end::failed);
  std::fclose(stream);
  const std::vector<std::string> lines = lines_of("page.txt");
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[0], "Unit Identities Page");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[1 + 6], "   Own Individual Number" + std::string(12, ' ') + "200");
  EXPECT_EQ(lines[1 + 5], std::string(33, ' ') + "Number  Prefix/Ident (MPT 1327 Format)");
  for (const std::string& l : lines) EXPECT_TRUE(l.empty() || l.back() != ' ') << l;
  EXPECT_FALSE(kit::screen_has(kit::screen(), "Unit Identities Page"));
}

TEST_F(PageEditor, APrintDeviceThatCannotBeWrittenIsReported) {
  FILE* stream = std::fopen("/dev/full", "w");
  ASSERT_NE(stream, nullptr);
  keys.wait_for("Problem with print utility").key(key::enter);
  EXPECT_NE(create_form(set, memory, 304, 1, "/dev/full", stream), page_end::failed);
  std::fclose(stream);
  EXPECT_TRUE(keys.script_done());
}

TEST_F(PageEditor, APageThatCannotBeDefinedIsReportedAndLeavesNoWindow) {
  form_spec broken = form_specs[3];
  broken.field_count = -1;
  keys.wait_for("Problem with vpreload in define_form").key(key::enter);
  EXPECT_EQ(show_page(set, memory, 304, broken, 1, nullptr, nullptr), page_end::failed);
  EXPECT_TRUE(keys.script_done());
  EXPECT_FALSE(kit::screen_has(kit::screen(), "Fleet Identities Page"));
  // Codes outside the Edit menu open nothing.
  EXPECT_EQ(create_form(set, memory, 300, 1, nullptr, nullptr), page_end::failed);
  EXPECT_EQ(create_form(set, memory, 311, 1, nullptr, nullptr), page_end::failed);
}

TEST_F(PageEditor, AFieldOrTextThatCannotBeDefinedIsNamedByItsIndex) {
  // A count one too high reaches the table's end marker, which the kit refuses.
  const struct {
    int code;
    int16_t form_spec::*count;
    const char* message;
  } cases[] = {
      {304, &form_spec::field_count, "Problem with 10. vdeffld in define_form"},
      {301, &form_spec::text_count, "Problem with 3. vdefatsa in define_form"},
  };
  for (const auto& c : cases) {
    form_spec spec = form_specs[c.code - 301];
    ++(spec.*c.count);
    keys.wait_for(c.message).key(key::enter);
    EXPECT_EQ(show_page(set, memory, c.code, spec, 1, nullptr, nullptr), page_end::failed)
        << c.message;
    EXPECT_TRUE(keys.script_done()) << c.message;
    EXPECT_FALSE(kit::screen_has(kit::screen(), spec.title)) << c.message;
  }
}

}  // namespace
