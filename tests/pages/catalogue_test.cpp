#include "pages/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "convert/item_table.h"
#include "data/records.h"
#include "pages/page_editor.h"
#include "radio/items.h"
#include "rules/fleet_network_rules.h"
#include "rules/frequency_rules.h"
#include "rules/page_instructions.h"

namespace {

std::string shown_text(const char* s) { return s ? '"' + std::string(s) + '"' : "(null)"; }

// The three show letters of the page tables.
struct show_flags {
  uint8_t display, entry;
};
constexpr show_flags E{DF_ENTERABLE | DF_ACTIVE, EF_SHOWCUR};
constexpr show_flags D{0, EF_SHOWCUR};
constexpr show_flags H{0, 0};

constexpr int any_width = -1;  // a field with a picture ignores its width

struct expected_field {
  int page, index;  // page from 1
  int16_t type, row, prompt_col;
  const char* prompt;
  int16_t field_col;
  int width;
  const char* picture;
  record_place place;
  const char* log_name;
  show_flags show;
  char mode;
  const char* item;
};

// Each page names itself apart from the others, and its counts cover its tables up
// to their end entries and no further: a count short of the end hides rows, one past
// it hands the kit the end entry.
TEST(Catalogue, EveryPageHasItsOwnTitleAndCountsEveryRowOfItsTables) {
  std::set<std::string> titles;
  for (const form_spec& page : form_specs) {
    ASSERT_NE(page.title, nullptr);
    SCOPED_TRACE(page.title);
    EXPECT_NE(*page.title, '\0');
    EXPECT_TRUE(titles.insert(page.title).second) << "a second page of the title";
    ASSERT_GT(page.field_count, 0);
    for (int k = 0; k < page.field_count; ++k) EXPECT_TRUE(page.fields[k].place) << k;
    EXPECT_FALSE(page.fields[page.field_count].place);
    if (!page.texts) {
      EXPECT_EQ(page.text_count, 0);
      continue;
    }
    ASSERT_GT(page.text_count, 0);
    for (int k = 0; k < page.text_count; ++k) EXPECT_NE(page.texts[k].text, nullptr) << k;
    EXPECT_EQ(page.texts[page.text_count].text, nullptr);
  }
}

TEST(Catalogue, PagesHaveTheirGroupTitleAndTables) {
  const int16_t groups[page_count] = {1, 1, 1, 2, 3, 3, 3, 3, 3, 3};
  const char* titles[page_count] = {
      "Unit Identities Page",  "Single Digit Call Numbers Page", "Acquisition Authorisation Page",
      "Fleet Identities Page", "Network Identity Page",          "Network Hunt Page",
      "Normal Hunt Page",      "Network Timeouts Page",          "Error Parameter Page",
      "Channel Frequency Page"};
  for (int p = 0; p < page_count; ++p) {
    EXPECT_EQ(form_specs[p].group, groups[p]) << "page " << p + 1;
    EXPECT_STREQ(form_specs[p].title, titles[p]) << "page " << p + 1;
    EXPECT_NE(form_specs[p].fields, nullptr) << "page " << p + 1;
    EXPECT_EQ(form_specs[p].texts == nullptr, p == 3 || p == 6) << "page " << p + 1;
  }
}

TEST(Catalogue, EntriesHoldTheirTabledMembers) {
  constexpr record_place u = unit_record, u2 = unit2_record, f = fleet_record, n = netwk_record,
                         n2 = netwk2_record;
  const expected_field cases[] = {
      // Page 1: display-only identity, hidden words, continuation fields
      {1, 0, FT_INT16, 1, 3, "Manufacturer Code", 36, 3, nullptr, u + 0, "", D, 'R', "43"},
      {1, 2, FT_INT32, 3, 3, "Serial Number", 33, 6, nullptr, u + 4, "", D, 'N', ""},
      {1, 3, FT_INT16, 0, 0, nullptr, 0, 0, nullptr, u + 8, "", H, 'N', ""},
      {1, 7, FT_INT16, 7, 3, "", 47, any_width, "/9999", u + 22, "", E, 'N', ""},
      {1, 16, FT_INT16, 10, 3, "", 47, any_width, "/9999", u + 40, "", E, 'N', ""},
      {1, 19, FT_INT16, 12, 33, "", 72, any_width, "999", u2 + 66, "", E, 'B', "99"},
      {1, 26, FT_TEXT, 15, 45, "Radio Unit Control Category", 74, any_width, "!", u + 78, "", E,
       'B', "20"},
      {1, 28, FT_INT16, 0, 0, nullptr, 0, 0, nullptr, u2 + 76, "", H, 'W', "95"},
      {1, 29, FT_INT16, 0, 0, nullptr, 0, 0, nullptr, u2 + 78, "", H, 'N', ""},
      // Page 2: first and last preset
      {2, 0, FT_TEXT, 3, 5, "Preset Number 0", 25, any_width, "!!", u2 + 0, "", E, 'B', "10.01"},
      {2, 54, FT_TEXT, 12, 5, "Preset Number 9", 25, any_width, "!!", u2 + 36, "", E, 'B',
       "10.10"},
      {2, 55, FT_INT16, 12, 5, "", 32, any_width, "999", u + 180, "", E, 'N', ""},
      {2, 56, FT_INT16, 12, 5, "", 35, any_width, "/9999/", u + 182, "", E, 'N', ""},
      {2, 57, FT_INT16, 12, 5, "", 41, any_width, "999", u + 184, "", E, 'N', ""},
      {2, 58, FT_INT16, 12, 5, "", 53, any_width, "999", u + 186, "", E, 'N', ""},
      {2, 59, FT_INT16, 12, 5, "", 56, any_width, "/9999", u + 188, "", E, 'N', ""},
      // Page 3: the width that the template overrides; odd offsets
      {3, 1, FT_INT16, 2, 5, "", 39, 1, "999", u + 287, "", E, 'N', ""},
      {3, 14, FT_TEXT, 9, 5, "Authorisation 8", 29, any_width, "!!!!", u + 331, "", E, 'B',
       "16.08"},
      {3, 16, FT_INT16, 11, 5, "Home Zone", 39, any_width, "999", u + 387, "", E, 'B', "64"},
      // Page 4: fields without a position
      {4, 2, FT_YESNO, 0, 0, nullptr, 0, 0, nullptr, f + 8, "", D, 'B', "6"},
      {4, 7, FT_YESNO, 0, 0, nullptr, 0, 0, nullptr, f + 18, "", H, 'W', "12"},
      {4, 9, FT_YESNO, 10, 5, "Ptt Initiates Call", 41, any_width, "!", f + 20, "", E, 'B',
       "72"},
      // Page 5: log names, the second network record
      {5, 1, FT_INT16, 3, 5, "Network Identity Code", 35, any_width, "999", n + 2, "", E, 'N',
       ""},
      {5, 8, FT_INT16, 13, 5, "Call Time Limit Units", 36, any_width, "99", n2 + 6,
       "Sys BCAST msg call time ltd units", E, 'B', "101"},
      {5, 9, FT_YESNO, 16, 5, "(ACKB) facility supported", 36, any_width, "!", n + 10,
       "Call-back facility supported", E, 'B', "103"},
      // Page 6: the hidden hunt channel count and the last non-applicable block
      {6, 3, FT_INT16, 4, 5, "", 35, 0, "", n + 26, "", H, 'W', "22"},
      {6, 5, FT_INT16, 9, 9, "1", 17, any_width, "9999", n2 + 8, "Non Applicable hunt chan block 1",
       E, 'B', "25.01"},
      {6, 23, FT_INT16, 13, 41, "10", 49, any_width, "9999", n2 + 44,
       "Non Applicable hunt chan block 10", E, 'B', "25.10"},
      {6, 24, FT_INT16, 13, 41, "", 56, any_width, "9999", n2 + 46, "", E, 'N', ""},
      // Page 7: the prompt form changes at 10, the columns at 17
      {7, 0, FT_TEXT, 1, 3, "Normal Hunt Channel 1 :", 28, any_width, "!", n + 38, "", E, 'B',
       "21.01"},
      {7, 17, FT_INT16, 9, 3, "", 30, any_width, "9999", n + 72, "", E, 'N', ""},
      {7, 18, FT_TEXT, 10, 3, "Normal Hunt Channel 10:", 28, any_width, "!", n + 74, "", E, 'B',
       "21.10"},
      {7, 30, FT_TEXT, 16, 3, "Normal Hunt Channel 16:", 28, any_width, "!", n + 98, "", E, 'B',
       "21.16"},
      {7, 32, FT_TEXT, 1, 44, "Normal Hunt Channel 17:", 69, any_width, "!", n + 102, "", E, 'B',
       "21.17"},
      {7, 33, FT_INT16, 1, 44, "", 71, any_width, "9999", n + 104, "", E, 'N', ""},
      {7, 63, FT_INT16, 16, 44, "", 71, any_width, "9999", n + 164, "", E, 'N', ""},
      // Page 8
      {8, 11, FT_INT16, 12, 5, "NT", 32, any_width, "9999", n + 230, "", E, 'B', "47"},
      {8, 12, FT_INT16, 13, 5, "Default Call Time Limit", 33, any_width, "999", n + 232, "", E,
       'B', "71"},
      // Page 9: second values that are items of their own
      {9, 1, FT_INT16, 1, 5, "", 48, any_width, "999", n + 246, "", E, 'B', "45.02"},
      {9, 9, FT_INT16, 5, 5, "", 48, any_width, "999", n + 262, "", E, 'B', "50.02"},
      {9, 17, FT_INT16, 13, 5, "NI", 33, any_width, "999", n + 278, "", E, 'B', "80"},
      // Page 10: the radio type from the unit record, first and last channel block
      {10, 0, FT_INT16, 0, 0, nullptr, 0, 0, nullptr, u + 14, "", H, 'R', "93"},
      {10, 1, FT_DOUBLE, 2, 5, "Channel Spacing", 21, 6, nullptr, n + 290, "", E, 'B', "87"},
      {10, 2, FT_INT16, 6, 9, "1", 20, any_width, "9999", n + 298, "Channel frequency block 1", E, 'B', "86.01"},
      {10, 5, FT_DOUBLE, 6, 9, "", 57, 8, nullptr, n + 310, "", E, 'N', ""},
      {10, 78, FT_INT16, 25, 9, "20", 20, any_width, "9999", n + 678, "Channel frequency block 20",
       E, 'B', "86.20"},
      {10, 79, FT_INT16, 25, 9, "", 25, any_width, "9999", n + 680, "", E, 'N', ""},
      {10, 80, FT_DOUBLE, 25, 9, "", 42, 8, nullptr, n + 682, "", E, 'N', ""},
      {10, 81, FT_DOUBLE, 25, 9, "", 57, 8, nullptr, n + 690, "", E, 'N', ""},
  };
  for (const expected_field& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page) + " field " + std::to_string(c.index));
    const field_spec& e = form_specs[c.page - 1].fields[c.index];
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.row, c.row);
    EXPECT_EQ(e.prompt_col, c.prompt_col);
    EXPECT_EQ(shown_text(e.prompt), shown_text(c.prompt));
    EXPECT_EQ(e.field_col, c.field_col);
    if (c.width != any_width) {
      EXPECT_EQ(e.width, c.width);
    }
    EXPECT_EQ(shown_text(e.picture), shown_text(c.picture));
    EXPECT_EQ(e.place, c.place);
    EXPECT_EQ(shown_text(e.log_name), shown_text(c.log_name));
    EXPECT_EQ(e.dflags, c.show.display);
    EXPECT_EQ(e.eflags, c.show.entry);
    const item_ref item = find_item(e.item);
    EXPECT_EQ(item ? static_cast<char>(item.row->mode) : 'N', c.mode);
    EXPECT_STREQ(e.item, c.item);
  }
}

TEST(Catalogue, FixedTextsStandWhereTabled) {
  struct expected_text {
    int page, row, col;
    const char* text;
  };
  const expected_text cases[] = {
      {1, 13, 70, "-"},
      {2, 2, 23, "       Num  / Num / Num          /      (   Format  )"},
      {3, 1, 29, "Type      Code"},
      {5, 13, 39, "[sec]"},
      {6, 8, 37, "Block no.       channels"},
      {6, 13, 54, "-"},
      {8, 2, 37, "[min]"},
      {8, 12, 37, "bit periods"},
      {9, 5, 52, "shared"},
      {10, 5, 5, "  Number         Numbers               Rx             Tx"},
      {10, 25, 24, "-"},
  };
  for (const expected_text& c : cases) {
    bool found = false;
    for (const fixed_string_spec* t = form_specs[c.page - 1].texts; t->text; ++t)
      found |= t->row == c.row && t->col == c.col && std::string(t->text) == c.text;
    EXPECT_TRUE(found) << "page " << c.page << " (" << c.row << ", " << c.col << ") " << c.text;
  }
  for (int p = 0; p < page_count; ++p)
    for (const fixed_string_spec* t = form_specs[p].texts; t && t->text; ++t)
      EXPECT_EQ(t->attr, 20) << "page " << p + 1 << " " << t->text;
}

std::size_t value_size(const field_spec& f) {
  switch (f.type) {
    case FT_INT32: return 4;
    case FT_DOUBLE: return 8;
    case FT_TEXT: return std::strlen(f.picture) + 1;  // the positions and the NUL
    default: return 2;
  }
}

// The records a page of each group shows: its unit, fleet or network records. The
// channel frequency page shows the radio type, which lies in the unit record.
bool shown_by_group(int16_t group, const field_spec& f) {
  const record_id r = f.place.record;
  switch (group) {
    case GROUP_UNIT: return r == REC_UNIT || r == REC_UNIT2;
    case GROUP_FLEET: return r == REC_FLEET;
    case GROUP_NETWORK:
      return r == REC_NETWK || r == REC_NETWK2 || std::strcmp(f.item, "93") == 0;
  }
  return false;
}

TEST(Catalogue, EveryFieldLiesInARecordOfItsPagesGroupAndNoTwoShareBytes) {
  std::vector<std::tuple<int, std::size_t, std::size_t>> taken;  // record, start, end
  for (int p = 0; p < page_count; ++p) {
    const form_spec& page = form_specs[p];
    for (int i = 0; page.fields[i].place; ++i) {
      const field_spec& f = page.fields[i];
      SCOPED_TRACE("page " + std::to_string(p + 1) + " field " + std::to_string(i));
      EXPECT_TRUE(shown_by_group(page.group, f)) << "record " << f.place.record;
      const auto start = static_cast<std::size_t>(f.place.at);
      const std::size_t end = start + value_size(f);
      EXPECT_LE(end, record_size(f.place.record));
      taken.emplace_back(f.place.record, start, end);
    }
  }
  std::sort(taken.begin(), taken.end());
  for (std::size_t k = 1; k < taken.size(); ++k)
    if (std::get<0>(taken[k - 1]) == std::get<0>(taken[k])) {
      EXPECT_LE(std::get<2>(taken[k - 1]), std::get<1>(taken[k])) << "fields overlap";
    }
}

// A data set to find the fields' values in.
const data_set any_set{};

// The form type that edits a value held in its record as the item table says.
int16_t form_type_of(value_type type) {
  switch (type) {
    case VT_INT16: return FT_INT16;
    case VT_INT32: return FT_INT32;
    case VT_DOUBLE: return FT_DOUBLE;
    case VT_TEXT: return FT_TEXT;
    case VT_YESNO: return FT_YESNO;
  }
  return 0;
}

// The pages show every item of the item table once, in the table's order, each
// under its code at the field of its first value; every value of an item is a
// field of the pages, of the type the item gives it.
TEST(Catalogue, ThePagesShowEveryItemOfTheTableOnceInItsOrder) {
  std::vector<std::string> shown, tabled;
  std::map<const void*, int16_t> field_types;
  for (int p = 0; p < page_count; ++p) {
    for (const field_spec* f = form_specs[p].fields; f->place; ++f) {
      field_types[value_in(any_set, *f)] = f->type;
      ASSERT_LT(strnlen(f->item, sizeof f->item), sizeof f->item);
      if (!*f->item) continue;
      const item_ref item = find_item(f->item);
      ASSERT_TRUE(item) << "page " << p + 1 << " shows no item " << f->item;
      EXPECT_EQ(item.code(), f->item);
      EXPECT_EQ(value_in(any_set, *f),
                value_address(any_set, item.row->values.front(), item.entry, copy::screen))
          << f->item;
      shown.emplace_back(f->item);
    }
  }
  for (const radio_item& row : radio_items())
    for (int k = 0; k < std::max<int>(row.entries, 1); ++k) {
      const item_ref item{&row, k};
      tabled.push_back(item.code());
      for (const item_value& v : row.values) {
        const auto at = field_types.find(value_address(any_set, v, k, copy::screen));
        ASSERT_NE(at, field_types.end()) << item.code() << " " << v.name << " is on no page";
        EXPECT_EQ(at->second, form_type_of(v.type)) << item.code() << " " << v.name;
      }
    }
  EXPECT_EQ(shown, tabled);
}

// Logs and messages name an item by its descriptor, else its prompt; a further
// value of an item (no prompt) has no name of its own.
TEST(Catalogue, ItemsAreNamedByTheirDescriptorElseTheirPrompt) {
  struct named_case {
    const char *prompt, *log_name, *logged, *named;
  } cases[] = {
      {"Own Individual Number", "", "Own Individual Number", "Own Individual Number"},
      {"Lowest", "Lowest indiv number", "Lowest indiv number", "Lowest indiv number"},
      {"Lowest", nullptr, "Lowest", "Lowest"},
      {"", "a further value", nullptr, "87"},
      {nullptr, "", nullptr, "87"},
  };
  for (const named_case& c : cases) {
    field_spec f{};
    f.prompt = c.prompt;
    f.log_name = c.log_name;
    std::strcpy(f.item, "87");
    SCOPED_TRACE(shown_text(c.prompt) + " " + shown_text(c.log_name));
    EXPECT_EQ(shown_text(log_name_of(f)), shown_text(c.logged));
    EXPECT_EQ(shown_text(item_name_of(f)), shown_text(c.named));
  }
}

// What an item's mode asks of its conversions: a read needs a receive conversion,
// programming a transmit conversion and, except for the items sent unchecked, a
// pre-programming check. Item 12 is programmed only in name: it has no transmit
// conversion, so it is never sent.
TEST(Catalogue, EveryRadioItemHasTheConversionsAndCheckOfItsMode) {
  const std::set<std::string> unchecked = {"12", "95", "99", "100", "102"};
  const std::set<std::string> never_sent = {"12"};
  for (const radio_item& row : radio_items()) {
    SCOPED_TRACE(std::string("item \"") + row.code + '"');
    const char mode = static_cast<char>(row.mode);
    ASSERT_TRUE(std::string("RWB").find(mode) != std::string::npos) << mode;
    EXPECT_EQ(row.receive != nullptr, is_read_item(row));
    EXPECT_EQ(row.transmit != nullptr, is_programmed_item(row) && !never_sent.count(row.code));
    EXPECT_EQ(row.check != nullptr, is_programmed_item(row) && !unchecked.count(row.code));
  }
}

// A programming run names every failing check (convert/checks.h).
TEST(Catalogue, EveryCheckedItemHasAName) {
  for (int p = 0; p < page_count; ++p) {
    const field_spec* fields = form_specs[p].fields;
    for (int i = 0; fields[i].place; ++i) {
      const item_ref item = item_of(fields[i]);
      if (item && item.row->check != nullptr) {
        EXPECT_NE(logged_name(fields, i), nullptr) << "page " << p + 1 << " item " << item.code();
      }
    }
  }
}

TEST(Catalogue, FieldsAreEditableDisplayedOrHiddenAndHaveNoKeySource) {
  for (int p = 0; p < page_count; ++p) {
    for (const field_spec* f = form_specs[p].fields; f->place; ++f) {
      SCOPED_TRACE("page " + std::to_string(p + 1) + " field " +
                   std::to_string(f - form_specs[p].fields));
      const bool edit = f->dflags == E.display && f->eflags == E.entry;
      const bool display = f->dflags == D.display && f->eflags == D.entry;
      const bool hidden = f->dflags == H.display && f->eflags == H.entry;
      EXPECT_TRUE(edit || display || hidden) << int(f->dflags) << "/" << int(f->eflags);
      EXPECT_EQ(f->keys, nullptr);
      EXPECT_EQ(f->key_arg, nullptr);
      EXPECT_NE(f->log_name, nullptr);
    }
  }
}

// The functions of the page tables follow from what a field is: only an edit
// field has a rule, a help or an entry action; ESC abandons the page from every
// edit field except the non-applicable hunt blocks; the blank-zero extension sits
// on edit fields only. The form's own validate and completion callbacks stay
// unused: the page editor runs the rules and the page checks, of which only the
// hunt and frequency pages have one.
TEST(Catalogue, FieldFunctionsFollowWhatTheFieldIs) {
  for (int p = 0; p < page_count; ++p) {
    for (const field_spec* f = form_specs[p].fields; f->place; ++f) {
      SCOPED_TRACE("page " + std::to_string(p + 1) + " field " +
                   std::to_string(f - form_specs[p].fields));
      const bool editable = f->dflags == E.display && f->eflags == E.entry;
      const bool hunt_block = f->place.record == REC_NETWK2 &&
                              f->place.at >= static_cast<int>(netwk2_field::hunt_blocks.at);
      if (!editable) {
        EXPECT_EQ(f->rule, nullptr);
        EXPECT_EQ(f->callbacks.help, nullptr);
        EXPECT_EQ(f->entry, nullptr);
      }
      EXPECT_EQ(f->callbacks.esc, editable && !hunt_block ? cancel_fct : nullptr);
      if (f->define) {
        EXPECT_EQ(f->define, extnd_decl_1);
        EXPECT_TRUE(editable);
      }
      EXPECT_EQ(f->callbacks.validate, nullptr);
      EXPECT_EQ(f->callbacks.accepted, nullptr);
      EXPECT_EQ(f->callbacks.rejected, nullptr);
      EXPECT_EQ(f->callbacks.invalid_key, nullptr);
    }
    const PageCallbacks& c = form_specs[p].callbacks;
    for (form_fn fn : {c.start, c.complete, c.accepted1, c.accepted2, c.refused, c.abort})
      EXPECT_EQ(fn, nullptr) << "page " << p + 1;
    EXPECT_EQ(form_specs[p].check, p == 5 ? tra_validate_25 : p == 9 ? tra_freq_val_86 : nullptr)
        << "page " << p + 1;
  }
}

// Draws every page's prompts, values and fixed texts into a 30 x 78 grid: nothing
// may leave the window or overwrite anything else, and a prompt comes before its
// value. Hidden fields draw nothing.
TEST(Catalogue, PagesFitTheirWindowWithoutOverlaps) {
  constexpr int rows = 30, cols = 78;
  for (int p = 0; p < page_count; ++p) {
    std::vector<std::string> owner(rows * cols);
    auto draw = [&](int row, int col, std::size_t len, const std::string& who) {
      for (std::size_t k = 0; k < len; ++k) {
        const int c = col + static_cast<int>(k);
        ASSERT_TRUE(row >= 0 && row < rows && c >= 0 && c < cols) << who << " leaves the window";
        std::string& cell = owner[row * cols + c];
        ASSERT_TRUE(cell.empty()) << who << " overwrites " << cell << " at (" << row << ", " << c
                                  << ")";
        cell = who;
      }
    };
    SCOPED_TRACE("page " + std::to_string(p + 1));
    for (int i = 0; form_specs[p].fields[i].place; ++i) {
      const field_spec& f = form_specs[p].fields[i];
      if (f.dflags == 0 && f.eflags == 0) continue;
      const std::string who = "field " + std::to_string(i);
      const std::size_t prompt_len = f.prompt ? std::strlen(f.prompt) : 0;
      if (prompt_len > 0) {
        EXPECT_LE(f.prompt_col + static_cast<int>(prompt_len), f.field_col) << who;
      }
      draw(f.row, f.prompt_col, prompt_len, who + " prompt");
      draw(f.row, f.field_col, f.picture ? std::strlen(f.picture) : f.width, who);
    }
    for (const fixed_string_spec* t = form_specs[p].texts; t && t->text; ++t)
      draw(t->row, t->col, std::strlen(t->text), std::string("text \"") + t->text + '"');
  }
}

}  // namespace
