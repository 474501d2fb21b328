// The help texts of pages 4 to 10, reached through the catalogue's help functions
// on the page forms, with their limits taken from the fleet and network data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "convert/radio_types.h"
#include "data/records.h"
#include "kit/headless.h"
#include "kit/status.h"
#include "pages/catalogue.h"
#include "pages/page_editor.h"
#include "rules/frequency_rules.h"
#include "rules/help_texts.h"
#include "rules/help_window.h"
#include "rules/page_context.h"
#include "tests/support/screen.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace help_texts_network_tests {

struct DataSet {
  int16_t fleet_number, lowest_indiv, highest_indiv, group_fleet;
  char network_type;
  int16_t lowest_channel, highest_channel;
};

// A regional network on channels 100 to 400, two-digit numbering with a group fleet.
constexpr DataSet set_a{2001, 20, 45, 3000, 'R', 100, 400};
// A national network on every channel, three-digit numbering without a group fleet.
constexpr DataSet set_b{4000, 200, 350, 0, 'N', 1, 1023};

void apply(data_set& set, const DataSet& d) {
  put_i16(set.fleet[0] + fleet_field::fleet_number, d.fleet_number);
  put_i16(set.fleet[0] + fleet_field::lowest_indiv, d.lowest_indiv);
  put_i16(set.fleet[0] + fleet_field::highest_indiv, d.highest_indiv);
  put_i16(set.fleet[0] + fleet_field::group_number, d.group_fleet);
  set.netwk[0][netwk_field::network_type] = static_cast<uint8_t>(d.network_type);
  set.netwk[0][netwk_field::network_type + 1] = 0;
  put_i16(set.netwk[0] + netwk_field::lowest_channel, d.lowest_channel);
  put_i16(set.netwk[0] + netwk_field::highest_channel, d.highest_channel);
}

// Record values the fields before the current one hold.
void fleet_number(data_set& set, int16_t f) {
  put_i16(set.fleet[0] + fleet_field::fleet_number, f);
}
void group_fleet(data_set& set, int16_t g) { put_i16(set.fleet[0] + fleet_field::group_number, g); }
void indiv_range(data_set& set, int16_t lowest, int16_t highest) {
  put_i16(set.fleet[0] + fleet_field::lowest_indiv, lowest);
  put_i16(set.fleet[0] + fleet_field::highest_indiv, highest);
}
void hunt_block(data_set& set, int k, int16_t lowest, int16_t highest) {  // page 6, k from 1
  put_i16(set.netwk2[0] + 8 + 4 * (k - 1), lowest);
  put_i16(set.netwk2[0] + 10 + 4 * (k - 1), highest);
}
void hunt_entry(data_set& set, int n, char type, int16_t channel) {  // page 7, n from 1
  set.netwk[0][38 + 4 * (n - 1)] = static_cast<uint8_t>(type);
  set.netwk[0][39 + 4 * (n - 1)] = 0;
  put_i16(set.netwk[0] + 40 + 4 * (n - 1), channel);
}
void channel_block(data_set& set, int n, int16_t start, int16_t end) {  // page 10, n from 1
  put_i16(set.netwk[0] + 298 + 20 * (n - 1), start);
  put_i16(set.netwk[0] + 300 + 20 * (n - 1), end);
}

struct Screen : ::testing::Test {
  kit::Headless& keys = test::headless();
  data_set set;
  rule_memory memory;
  page_context context{set, memory};

  void SetUp() override {
    setup_windows();
    // The visible part of a page window, above the help window.
    const int page = vcreat(18, 78, 17, 0);
    vlocate(page, 1, 1);
    visible(page, 1, 1);
  }

  // F1 in field `field` of page `page` (from 1) on the page's form.
  void press_help(int page, int field) {
    Form* form = define_form(set, page - 1);
    ASSERT_NE(form, nullptr);
    form->context = &context;
    form->curfld = static_cast<int16_t>(field);
    const form_fn help = form_specs[page - 1].fields[field].callbacks.help;
    ASSERT_NE(help, nullptr) << "page " << page << " field " << field;
    help(form);
    vfree(form);
  }
};

// The text a help window shows, its lines ended at their last character and joined
// by \r; a one-line text without the blanks that centre it. "" when none is open.
std::string shown_text() {
  if (h_win <= 0) return "";
  const int rows = vcontentrows(h_win);
  std::string text;
  for (int r = 0; r < rows; ++r) {
    std::string row = kit::row_text(h_win, r);
    row.erase(row.find_last_not_of(' ') + 1);
    if (rows == 1) row.erase(0, std::min(row.find_first_not_of(' '), row.size()));
    text += (r ? "\r" : "") + row;
  }
  return text;
}

// Trailing blanks cannot be seen in a window; the expected texts drop them per line.
std::string visible_part(std::string text) {
  std::string out;
  for (std::size_t from = 0;;) {
    const std::size_t cr = text.find('\r', from);
    std::string line = text.substr(from, cr == std::string::npos ? cr : cr - from);
    out += line.erase(line.find_last_not_of(' ') + 1);
    if (cr == std::string::npos) return out;
    out += '\r';
    from = cr + 1;
  }
}

struct TextCase {
  const char* name;
  const DataSet* set;
  int page, field;
  void (*prepare)(data_set& set);
  std::string text;  // "" for no help window
};

const TextCase cases[] = {
    // Page 4.
    {"number prefix", &set_a, 4, 0, nullptr, "Enter a number between  200 and 327"},
    {"fleet number", &set_a, 4, 1, nullptr, "Enter a number between  2001 and 6050"},
    {"highest indiv, fleet far from the top", &set_a, 4, 3, nullptr,
     "The upper limit can either range between  20 and 89 or 200 and 899"},
    {"highest indiv, base ident 20 below 8100", &set_a, 4, 3,
     [](data_set& set) { fleet_number(set, 6040); },
     "The upper limit can either range between  20 and 40 or 200 and 220"},
    {"highest indiv, base ident 8100", &set_a, 4, 3, [](data_set& set) { fleet_number(set, 6050); },
     "The upper limit can either range between  20 and 20 or 200 and 200"},
    {"highest indiv, 68 left", &set_a, 4, 3, [](data_set& set) { fleet_number(set, 6016); },
     "The upper limit can either range between  20 and 88 or 200 and 268"},
    {"highest indiv, 70 left", &set_a, 4, 3, [](data_set& set) { fleet_number(set, 6015); },
     "The upper limit can either range between  20 and 89 or 200 and 270"},
    {"highest indiv, 698 left", &set_a, 4, 3, [](data_set& set) { fleet_number(set, 5701); },
     "The upper limit can either range between  20 and 89 or 200 and 898"},
    {"highest indiv, 700 left", &set_a, 4, 3, [](data_set& set) { fleet_number(set, 5700); },
     "The upper limit can either range between  20 and 89 or 200 and 899"},
    {"group fleet, first fleet, 20 to 89", &set_a, 4, 4,
     [](data_set& set) { indiv_range(set, 20, 89); },
     "Enter a number between 2037 and 6050 or nothing"},
    {"group fleet, idents reach fleet 6050", &set_a, 4, 4,
     [](data_set& set) {
       fleet_number(set, 6015);
       indiv_range(set, 20, 89);
     },
     "Enter a number between 2001 and 6014 or nothing"},
    {"group fleet, fleets on both sides", &set_b, 4, 4, nullptr,
     "Enter a number between 2001 and 3999 or between 4076 and 6050 or nothing"},
    {"group fleet, first fleet reaching 6050: the later text", &set_a, 4, 4,
     [](data_set& set) { indiv_range(set, 20, 8118); },
     "Enter a number between 2001 and 2000 or nothing"},
    {"group fleet, idents beyond 6050: no help", &set_b, 4, 4,
     [](data_set& set) { fleet_number(set, 6040); }, ""},
    {"highest group, no group fleet", &set_b, 4, 6, nullptr, "No entry permitted"},
    {"highest group", &set_a, 4, 6, nullptr,
     "The upper limit can either be between  90 and 99 or 900 and 998"},
    {"highest group, base ident 8100", &set_a, 4, 6, [](data_set& set) { group_fleet(set, 6050); },
     "The upper limit can either be between  90 and 90 or 900 and 900"},
    {"highest group, 8 left", &set_a, 4, 6, [](data_set& set) { group_fleet(set, 6046); },
     "The upper limit can either be between  90 and 98 or 900 and 908"},
    {"highest group, 10 left", &set_a, 4, 6, [](data_set& set) { group_fleet(set, 6045); },
     "The upper limit can either be between  90 and 99 or 900 and 910"},
    {"highest group, 96 left", &set_a, 4, 6, [](data_set& set) { group_fleet(set, 6002); },
     "The upper limit can either be between  90 and 99 or 900 and 996"},
    {"highest group, 98 left", &set_a, 4, 6, [](data_set& set) { group_fleet(set, 6001); },
     "The upper limit can either be between  90 and 99 or 900 and 998"},
    {"despatcher, two digits", &set_a, 4, 8, nullptr,
     "Enter a number between 20 and 45  or leave blank"},
    {"despatcher, three digits", &set_b, 4, 8, nullptr,
     "Enter a number between 200 and 350  or leave blank"},
    {"ptt", &set_a, 4, 9, nullptr, "Enter 'Y'  or  'N'"},
    // Page 5.
    {"network type", &set_a, 5, 0, nullptr,
     "Enter a character: 'R' for a regional network, 'N' for a national network"},
    {"identity code", &set_a, 5, 1, nullptr,
     "   The identity code for a regional network is a number between  0 and 127\r"
     "                     for a national network    a number between  0 and   3"},
    {"zone length, national", &set_b, 5, 2, nullptr,
     "Enter a zone field length between  0 to 9 bits"},
    {"zone length, regional", &set_a, 5, 2, nullptr,
     "Enter a zone field length between  0 to 4 bits"},
    {"area length, national", &set_b, 5, 3, nullptr,
     "Enter an area field length between  0 to 9 bits"},
    {"area length, no type", &set_a, 5, 3,
     [](data_set& set) { set.netwk[0][netwk_field::network_type] = 0; },
     "Enter an area field length between  0 to 4 bits"},
    {"rqr", &set_a, 5, 4, nullptr, "The information code is a number between  0 and 32767"},
    {"periodic messages", &set_a, 5, 7, nullptr, "Enter a number between 1 and 3"},
    {"call time units", &set_a, 5, 8, nullptr, "Enter a number between 0 and 60"},
    {"ackb", &set_a, 5, 9, nullptr, "Does the Network support the ACKB facility ? (Y or N)"},
    // Page 6.
    {"lowest channel", &set_a, 6, 0, nullptr, "Enter a channel number between  1 and 1023"},
    {"highest channel", &set_a, 6, 1, nullptr, "Enter a channel number between  100 and 1023"},
    {"suppress hunt", &set_a, 6, 2, nullptr, "Enter 'Y'  or  'N'"},
    {"revalidation", &set_a, 6, 4, nullptr, "Enter an even number between 0 and 510"},
    {"block 1 lowest", &set_a, 6, 5, nullptr, "Enter the number ranged between 100 and 400"},
    {"block 1 highest", &set_a, 6, 6, [](data_set& set) { hunt_block(set, 1, 120, 150); },
     "Enter the number ranged between 120 and 400"},
    {"block 2 lowest", &set_a, 6, 7, [](data_set& set) { hunt_block(set, 1, 120, 150); },
     "Enter the number ranged between 151 and 400"},
    {"block 6 lowest, after block 5", &set_b, 6, 15,
     [](data_set& set) { hunt_block(set, 5, 500, 600); },
     "Enter the number ranged between 601 and 1023"},
    // Page 7.
    {"entry 1 type", &set_a, 7, 0, nullptr,
     "Enter 'C' for a continous channel, 'T' for a time shared channel"},
    {"entry 5 type, entry 4 without channel", &set_a, 7, 8,
     [](data_set& set) { hunt_entry(set, 4, 'C', 0); },
     "No entry permitted, channels must be declered contigously"},
    {"entry 5 type, entry 4 with channel", &set_a, 7, 8,
     [](data_set& set) { hunt_entry(set, 4, 'C', 120); },
     "Enter 'C' for a continous channel, 'T' for a time shared channel"},
    {"entry 17 channel, no type", &set_a, 7, 33, [](data_set& set) { hunt_entry(set, 17, 0, 0); },
     "No entry permitted, channels must be declered contigously"},
    {"entry 17 channel", &set_b, 7, 33, [](data_set& set) { hunt_entry(set, 17, 'T', 0); },
     "Enter a channel number between  1 and 1023"},
    // Page 8.
    {"tc", &set_a, 8, 0, nullptr,
     " Enter a time between  0 and 120 seconds in steps of 10 seconds to specify:\r"
     " the 'random access timeout'"},
    {"td", &set_a, 8, 1, nullptr,
     " Enter a time between  0 and 70 minutes in steps of 5 minutes to specify:\r"
     " the 'registartion record timeout'"},
    {"tj", &set_a, 8, 2, nullptr,
     " Enter a time between  0 and 60 seconds in steps of 10 seconds to specify:\r"
     " 'further signalling timeout' "},
    {"tn", &set_a, 8, 3, nullptr,
     " Enter a time between  0 and 10 seconds to specify:\r"
     " the 'traffic channel timeout' "},
    {"ts", &set_a, 8, 4, nullptr,
     " Enter a time between  0 and 10 seconds to specify:\r"
     " the 'delay before leaving a control channel' "},
    {"tt", &set_a, 8, 5, nullptr,
     " Enter a time between  0 and 60 seconds in steps of 10 seconds to specify:\r"
     " 'maximum item duration' "},
    {"tw", &set_a, 8, 10, nullptr, "Enter a number between  1 and 255"},
    {"nt", &set_a, 8, 11, nullptr,
     " Enter a number between  103 and 1236 in steps of 103 to specify:\r"
     " the 'maximum TSC response delay to unsolicited traffic channel messages' "},
    {"default call time limit", &set_a, 8, 12, nullptr,
     " Enter a time between  30 and 255 seconds to specify:\r"
     " the 'default call time limit' or 0 for disabled"},
    // Page 9.
    {"nc1", &set_a, 9, 0, nullptr,
     " Enter a number between  0 and 255 to specify:\r"
     " 'size of error check sample prior to confirmation'"},
    {"nc2 shared", &set_a, 9, 3, nullptr,
     "Enter a number between  0 and 255 to specify:\r"
     "'Size of error check sample after confirmation'"},
    {"nv continuous", &set_a, 9, 4, nullptr,
     " Enter a number between  1 and 16 to specify:\r"
     " 'the number of consecutive CCSCs to select a value of SYS for verification'"},
    {"nx1", &set_a, 9, 6, nullptr,
     " Enter a number between  0 and 255 to specify:\r"
     " 'error codwords limit prior to confirmation'"},
    {"nx2 time shared", &set_a, 9, 9, nullptr,
     " Enter a number between  0 and 255 to specify:\r"
     " 'error codwords limit after confirmation'"},
    {"nz1", &set_a, 9, 10, nullptr,
     " Enter a number between  0 and 255 to specify:\r"
     " 'number of samples for error checking prior to confirmation'"},
    {"nz2", &set_a, 9, 11, nullptr,
     " Enter a number between  0 and 255 to specify:\r"
     " 'number of samples for error checking after confirmation'"},
    {"ni", &set_a, 9, 17, nullptr, "Enter a number between  0 and 255"},
    // Page 10.
    {"channel spacing", &set_a, 10, 1, nullptr,
     "Usually 12.5 kHz but dependent on Trunking System"},
    {"block 1 start", &set_a, 10, 2, nullptr, "Enter a number between  100 and  400"},
    {"block 1 end", &set_a, 10, 3, [](data_set& set) { channel_block(set, 1, 150, 199); },
     "Enter a number between  150 and  400"},
    {"block 2 start", &set_a, 10, 6, [](data_set& set) { channel_block(set, 1, 150, 199); },
     "Enter a number between  199 and  400"},
    {"block 20 end", &set_b, 10, 79, [](data_set& set) { channel_block(set, 20, 900, 0); },
     "Enter a number between  900 and  1023"},
};

TEST_F(Screen, FieldsOfPagesFourToTenShowTheirTextsWithTheDataSetsLimits) {
  for (const TextCase& c : cases) {
    apply(set, *c.set);
    if (c.prepare) c.prepare(set);
    close_help_window();
    h_win = 0;
    press_help(c.page, c.field);
    EXPECT_EQ(shown_text(), visible_part(c.text)) << c.name;
  }
}

// A radio type as the list names it.
std::string band(const model_spec& m) {
  char text[80];
  std::snprintf(text, sizeof text, "T%d : %g MHz - %g MHz", m.type, m.lower, m.upper);
  return text;
}

std::string in_rows(int first, int pairs) {
  std::string text;
  for (int i = 0; i < pairs; ++i)
    text += std::string(i ? ",\r " : " ") + band(model[first + 2 * i]) + ",     " +
            band(model[first + 2 * i + 1]);
  return text;
}

// The window interior of a screen snapshot: rows from 21, columns from 1.
std::string snapped_text(const kit::Grid& g, int rows) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    std::string row = kit::screen_at(g, 21 + r, 1, 78);
    text += (r ? "\r" : "") + row.erase(row.find_last_not_of(' ') + 1);
  }
  return text;
}

TEST_F(Screen, WithoutARadioTypeBothFrequenciesListTheTypesOnTwoPages) {
  apply(set, set_a);
  const std::string first = in_rows(0, 2) + ",\r     Press any key for more...";
  const std::string second = in_rows(4, 3) + ".";
  const int fields[] = {4, 5, 12,
                        81};  // block 1 receive and transmit, block 3 receive, block 20 transmit
  std::size_t pressed = 0;
  for (int field : fields) {
    keys.snap().key('x');
    press_help(10, field);
    ASSERT_EQ(keys.snaps().size(), ++pressed) << field;  // the first page waited for the key
    EXPECT_EQ(snapped_text(keys.snaps().back(), 3), first) << field;
    EXPECT_EQ(shown_text(), second) << field;
    EXPECT_TRUE(keys.script_done()) << field;
  }
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

TEST_F(Screen, OnceBlockOnesReceiveFrequencyIsAcceptedBothFrequenciesNameItsType) {
  apply(set, set_a);
  channel_block(set, 1, 100, 199);
  const field_spec& block_1_receive = form_specs[9].fields[4];
  put_f64(value_in(set, block_1_receive), 150.0125);
  ASSERT_TRUE(fld_validate_86_c1(set, block_1_receive.place, context.memory).ok);
  ASSERT_GE(context.memory.model, 0);
  const model_spec& m = model[context.memory.model];
  const std::string limits = " Enter a multiple of " + number(m.step) + " kHz between " +
                             number(m.lower) + " MHz and " + number(m.upper) + " MHz for T" +
                             std::to_string(m.type) + " radios";
  const std::string rest =
      "\r Frequency entered must not be overlapped with that of the preceeding\r blocks.";
  press_help(10, 8);  // block 2's receive frequency
  EXPECT_EQ(shown_text(), limits + "," + rest);
  press_help(10, 5);  // block 1's transmit frequency
  EXPECT_EQ(shown_text(), limits + "." + rest);
  EXPECT_TRUE(keys.script_done());  // one page each: no key was waited for
}

TEST(HelpTexts, EveryFieldOfPagesFourToTenHasItsHelp) {
  const std::vector<form_fn> page_4 = {fld_help_1, fld_help_4, nullptr, fld_help_8,  fld_help_5,
                                       nullptr,    fld_help_9, nullptr, fld_help_13, fld_help_f};
  const std::vector<form_fn> page_5 = {fld_help_19_a, fld_help_19_b, fld_help_17, fld_help_18,
                                       fld_help_40,   fld_help_96,   fld_help_96, fld_help_96,
                                       fld_help_101,  fld_help_103};
  std::vector<form_fn> page_6 = {fld_help_23, fld_help_24, fld_help_f, nullptr, fld_help_107};
  for (int k = 0; k < 10; ++k) page_6.insert(page_6.end(), {fld_help_25_a, fld_help_25_b});
  std::vector<form_fn> page_7;
  for (int n = 0; n < 32; ++n) page_7.insert(page_7.end(), {fld_help_21_a, fld_help_21_b});
  const std::vector<form_fn> page_8 = {
      fld_help_53, fld_help_54, fld_help_55, fld_help_56, fld_help_57, fld_help_58, fld_help_t,
      fld_help_t,  fld_help_t,  fld_help_t,  fld_help_t,  fld_help_47, fld_help_71};
  const std::vector<form_fn> page_9 = {
      fld_help_45, fld_help_45, fld_help_46, fld_help_46, fld_help_48, fld_help_48,
      fld_help_49, fld_help_49, fld_help_50, fld_help_50, fld_help_51, fld_help_52,
      fld_help_n,  fld_help_n,  fld_help_n,  fld_help_n,  fld_help_n,  fld_help_n};
  std::vector<form_fn> page_10 = {nullptr, fld_help_87};
  for (int b = 0; b < 20; ++b)
    page_10.insert(page_10.end(), {fld_help_86_a, fld_help_86_b, fld_help_86_c, fld_help_86_d});
  const std::vector<form_fn>* pages[] = {&page_4, &page_5, &page_6, &page_7,
                                         &page_8, &page_9, &page_10};
  for (int p = 4; p <= 10; ++p) {
    const std::vector<form_fn>& expected = *pages[p - 4];
    ASSERT_EQ(form_specs[p - 1].field_count, static_cast<int>(expected.size())) << "page " << p;
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(form_specs[p - 1].fields[i].callbacks.help, expected[i])
          << "page " << p << " field " << i;
  }
  // The hunt blocks keep having no ESC callback.
  for (int i = 5; i < 25; ++i) EXPECT_EQ(form_specs[5].fields[i].callbacks.esc, nullptr) << i;
}

}  // namespace help_texts_network_tests
