// The help texts of pages 1 to 3, reached through the catalogue's help functions
// on the page forms, with their limits taken from two different data sets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/records.h"
#include "kit/status.h"
#include "pages/catalogue.h"
#include "pages/page_editor.h"
#include "rules/help_texts.h"
#include "rules/help_window.h"
#include "rules/page_context.h"
#include "tests/support/screen.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace help_texts_unit_tests {

struct DataSet {
  int16_t prefix, fleet_number, lowest_indiv, highest_indiv;
  int16_t group_fleet, lowest_group, highest_group;
  int16_t callable_lowest_indiv, callable_lowest_group;  // items 88 and 89
  char network_type;
  int16_t zone_length, area_length;
};

// A regional network, two-digit numbering with a group fleet, no zone field.
constexpr DataSet set_a{250, 2001, 20, 45, 3000, 90, 99, 25, 92, 'R', 0, 3};
// A national network, three-digit numbering without a group fleet.
constexpr DataSet set_b{300, 4000, 200, 350, 0, 0, 0, 210, 0, 'N', 4, 9};
// A damaged network record: field lengths beyond what 16 and 32 bits hold.
constexpr DataSet set_c{300, 4000, 200, 350, 0, 0, 0, 210, 0, 'N', 31, 32};

void apply(data_set& set, const DataSet& d) {
  put_i16(set.fleet[0] + fleet_field::number_prefix, d.prefix);
  put_i16(set.fleet[0] + fleet_field::fleet_number, d.fleet_number);
  put_i16(set.fleet[0] + fleet_field::lowest_indiv, d.lowest_indiv);
  put_i16(set.fleet[0] + fleet_field::highest_indiv, d.highest_indiv);
  put_i16(set.fleet[0] + fleet_field::group_number, d.group_fleet);
  put_i16(set.fleet[0] + fleet_field::lowest_group, d.lowest_group);
  put_i16(set.fleet[0] + fleet_field::highest_group, d.highest_group);
  put_i16(set.unit2[0] + unit2_field::lowest_indiv, d.callable_lowest_indiv);
  put_i16(set.unit2[0] + unit2_field::lowest_group, d.callable_lowest_group);
  set.netwk[0][netwk_field::network_type] = static_cast<uint8_t>(d.network_type);
  set.netwk[0][netwk_field::network_type + 1] = 0;
  put_i16(set.netwk[0] + netwk_field::zone_length, d.zone_length);
  put_i16(set.netwk[0] + netwk_field::area_length, d.area_length);
}

// What a preset, a group address or an authorisation holds before F1.
void preset_0(data_set& set, int16_t prefix, int16_t fleet_number) {
  put_i16(set.unit[0] + 90, prefix);
  put_i16(set.unit[0] + 92, fleet_number);
}
void cover_1(data_set& set, const char* cover) {
  std::strcpy(reinterpret_cast<char*>(set.unit[0] + 282), cover);
}

struct TextCase {
  const char* name;
  const DataSet* set;
  int page, field;  // page from 1, field index in the page's table
  void (*prepare)(data_set& set);
  std::string text;  // the help text, \r between lines
};

const TextCase cases[] = {
    // Page 1.
    {"own number, two digits", &set_a, 1, 4, nullptr, "Enter a number between 20 and 45"},
    {"own number, three digits", &set_b, 1, 4, nullptr, "Enter a number between 200 and 350"},
    {"group number", &set_a, 1, 5, nullptr, "Enter a number between 90 and 99"},
    {"group number, no group fleet", &set_b, 1, 5, nullptr, "No entry permitted"},
    {"group prefix", &set_a, 1, 6, nullptr, "Enter a prefix between 0 and 127"},
    {"group ident, no prefix", &set_a, 1, 7, [](data_set& set) { put_i16(set.unit[0] + 20, 0); },
     "Enter an ident between 2 and 8100  or nothing"},
    {"group ident, prefix", &set_b, 1, 7, [](data_set& set) { put_i16(set.unit[0] + 20, 5); },
     "Enter an ident between the ranges 2 and 8100"},
    {"lowest indiv", &set_b, 1, 18, nullptr, "Enter the number ranged between 200 and 350"},
    {"highest indiv", &set_a, 1, 19, nullptr, "Enter the number ranged between 25 and 45"},
    {"highest indiv", &set_b, 1, 19, nullptr, "Enter the number ranged between 210 and 350"},
    {"lowest group", &set_a, 1, 21, nullptr, "Enter the number ranged between 90 and 99"},
    {"highest group", &set_a, 1, 22, nullptr, "Enter the number ranged between 92 and 99"},
    {"call queue", &set_a, 1, 24, nullptr, "Enter a value between 1..19 for call queue size."},
    {"category", &set_a, 1, 26, nullptr, "Enter 'A', 'B', 'C', or 'D'"},
    {"pstn", &set_a, 1, 27, nullptr, "Is the radio permitted to make PSTN calls ? (Y or N)"},
    // Page 2, preset 0.
    {"preset prefix", &set_a, 2, 1, nullptr,
     " Enter a number prefix between  200 and 327   or   nothing"},
    {"preset fleet, no prefix", &set_a, 2, 2, [](data_set& set) { preset_0(set, 0, 0); },
     "Enter a number fleet number between  2001 and 6050   or   nothing"},
    {"preset fleet, prefix", &set_a, 2, 2, [](data_set& set) { preset_0(set, 250, 0); },
     "Enter a number fleet number between  2001 and 6050"},
    {"preset number, nothing given", &set_a, 2, 3, [](data_set& set) { preset_0(set, 0, 0); },
     "       Enter a unit  ident number between 20 and 45\r"
     "          or a group ident number between 90 and 99 or nothing"},
    {"preset number, own prefix, no group fleet", &set_b, 2, 3,
     [](data_set& set) { preset_0(set, 300, 0); },
     "       Enter a unit  ident number between 200 and 350\r"},
    {"preset number, own fleet", &set_b, 2, 3, [](data_set& set) { preset_0(set, 0, 4000); },
     "Enter a unit ident number between 200 and 350"},
    {"preset number, group fleet", &set_a, 2, 3, [](data_set& set) { preset_0(set, 250, 3000); },
     "Enter a group ident number between 90 and 99"},
    {"preset number, other fleet", &set_a, 2, 3, [](data_set& set) { preset_0(set, 300, 2001); },
     "       Enter a unit  ident number between 20 and 89 or 200 and 899\r"
     "          or a group ident number between 90 and 99 or 900 and 998"},
    {"preset number, other prefix, no group fleet", &set_b, 2, 3,
     [](data_set& set) { preset_0(set, 250, 0); },
     "       Enter a unit  ident number between 20 and 89 or 200 and 899\r"},
    {"preset ident prefix", &set_b, 2, 4, nullptr, "Enter a prefix between  0 and  127"},
    {"preset ident, no prefix", &set_a, 2, 5, [](data_set& set) { put_i16(set.unit[0] + 96, 0); },
     "Enter an ident between the ranges 2-8100 for mobiles, or 8121-8135 for short form PSTN, "
     "or 8136-8180 for network services, or leave blank."},
    {"preset ident, prefix", &set_a, 2, 5, [](data_set& set) { put_i16(set.unit[0] + 96, 127); },
     "Enter an ident between the ranges 2-8100 for mobiles, or 8121-8135 for short form PSTN, "
     "or 8136-8180 for network services."},
    // Page 3, authorisation 1 and the home zone.
    {"zone cover, no zone field", &set_a, 3, 1, [](data_set& set) { cover_1(set, "ZONE"); },
     "Enter an acquisation id between  0 and 0"},
    {"zone cover", &set_b, 3, 1, [](data_set& set) { cover_1(set, "ZONE"); },
     "Enter an acquisation id between  0 and 15"},
    {"area cover", &set_a, 3, 1, [](data_set& set) { cover_1(set, "AREA"); },
     "Enter an acquisation id between  0 and 7"},
    {"full cover, regional", &set_a, 3, 1, [](data_set& set) { cover_1(set, "FULL"); },
     "Enter an acquisation id between  0 and 15"},
    {"full cover, national", &set_b, 3, 1, [](data_set& set) { cover_1(set, "FULL"); },
     "Enter an acquisation id between  0 and 511"},
    {"no cover", &set_b, 3, 1, [](data_set& set) { cover_1(set, "NONE"); },
     "The acquisition id must be 0"},
    {"empty cover", &set_b, 3, 1, [](data_set& set) { cover_1(set, ""); },
     "Enter an acquisation id between  0 and 0"},
    {"home zone, no zone field", &set_a, 3, 16, nullptr,
     "No entry except 0 permitted according to network parameter: 'zone length'"},
    {"home zone", &set_b, 3, 16, nullptr, "Enter a number between  0 and 15"},
    {"home zone, damaged zone field length", &set_c, 3, 16, nullptr,
     "Enter a number between  0 and 32767"},
    {"area cover, damaged area field length", &set_c, 3, 1,
     [](data_set& set) { cover_1(set, "AREA"); }, "Enter an acquisation id between  0 and 32767"},
};

// The rows of the help window for a text: one line centred, several from the left,
// a line longer than the window broken before the word that does not fit.
std::vector<std::string> as_shown(const std::string& text) {
  constexpr std::size_t cols = 78;
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t cr; (cr = text.find('\r', from)) != std::string::npos; from = cr + 1)
    lines.push_back(text.substr(from, cr - from));
  lines.push_back(text.substr(from));
  if (lines.size() == 1 && lines[0].size() <= cols)
    lines[0].insert(0, 39 - lines[0].size() / 2, ' ');
  std::vector<std::string> rows;
  for (std::string l : lines) {
    for (std::size_t cut; l.size() > cols && (cut = l.rfind(' ', cols)) != std::string::npos;
         l.erase(0, cut + 1))
      rows.push_back(l.substr(0, cut));
    rows.push_back(l);
  }
  for (std::string& r : rows) r.resize(cols, ' ');
  return rows;
}

TEST(HelpTexts, FieldsOfPagesOneToThreeShowTheirTextsWithTheDataSetsLimits) {
  test::headless();
  setup_windows();
  const int page_win = vcreat(30, 78, 17, 0);
  visible(page_win, 1, 1);
  data_set set;
  rule_memory memory;
  page_context context{set, memory};
  for (const TextCase& c : cases) {
    apply(set, *c.set);
    if (c.prepare) c.prepare(set);
    Form* form = define_form(set, c.page - 1);
    ASSERT_NE(form, nullptr);
    form->context = &context;
    form->curfld = static_cast<int16_t>(c.field);
    const form_fn help = form_specs[c.page - 1].fields[c.field].callbacks.help;
    ASSERT_NE(help, nullptr) << c.name;
    help(form);
    vfree(form);
    ASSERT_GT(h_win, 0) << c.name;
    std::vector<std::string> rows;
    for (int r = 0; r < vcontentrows(h_win); ++r) rows.push_back(kit::row_text(h_win, r));
    EXPECT_EQ(rows, as_shown(c.text)) << c.name;
  }
}

TEST(HelpTexts, EveryPresetAndAuthorisationHasTheHelpOfItsColumnAndYesNoFieldsNone) {
  for (int i : {0, 1, 2, 3, 17, 20, 23, 25, 28, 29})  // F1 does nothing there
    EXPECT_EQ(form_specs[0].fields[i].callbacks.help, nullptr) << "page 1 field " << i;
  const form_fn preset[6] = {fld_help_10,   fld_help_10_a, fld_help_10_b,
                             fld_help_10_c, fld_help_10_d, fld_help_10_e};
  for (int i = 0; i < 60; ++i)
    EXPECT_EQ(form_specs[1].fields[i].callbacks.help, preset[i % 6]) << "page 2 field " << i;
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(form_specs[2].fields[i].callbacks.help, i % 2 ? fld_help_16_b : fld_help_16_a)
        << "page 3 field " << i;
}

}  // namespace help_texts_unit_tests
