// The whole-set check over the sample data set with one fault each: values the
// pages would refuse or store otherwise, which the checks before programming let
// through, are named as the command line's check names them.
#include "pages/whole_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "convert/ident.h"
#include "data/records.h"
#include "files/datafile.h"
#include "pages/page_editor.h"
#include "tests/support/catalogue_items.h"

namespace whole_set_tests {

void load_sample(data_set& set) {
  ASSERT_EQ(load_data_file(set, RP_SOURCE_DIR "/tools/sample.dat", 104).at, load_outcome::loaded);
}

void set_word(data_set& set, std::string_view item, int distance, int16_t v) {
  put_i16(value_in(set, test::page_field(item)[distance]), v);
}

std::vector<std::string> lines(data_set& set) {
  std::vector<std::string> out;
  for (const set_failure& f : whole_set_failures(set)) out.push_back(failure_line(f));
  return out;
}

// A fleet and a fleet group whose group idents take in the fleet's own base ident,
// while the group fleet's base lies below the fleet's individual idents.
void group_idents_over_own_base(data_set& set) {
  const int16_t own = 3000;
  set_word(set, "4", 0, own);
  for (int16_t g = 2001; g < own; ++g) {
    const auto highest = group_number_to_ident(998, g);
    if (highest && *highest >= conv_to_base_ident(own) && *highest <= 8100) {
      set_word(set, "5", 0, g);
      return;
    }
  }
  FAIL() << "no such group fleet";
}

TEST(WholeSet, TheSampleDataSetPasses) {
  data_set set;
  load_sample(set);
  EXPECT_EQ(lines(set), std::vector<std::string>{});
}

TEST(WholeSet, ValuesThePagesRefuseAreNamedWithTheirReason) {
  const struct {
    const char* what;
    void (*fault)(data_set& set);
    const char* line;
  } cases[] = {
      {"group idents that take in the fleet's own base ident", group_idents_over_own_base,
       "Fleet Identities Page: Highest Group Number in fleet (9): 998: the group idents "},
      {"a two-digit preset number in a three-digit fleet",
       [](data_set& set) { set_word(set, "10.01", 3, 38); },
       "Single Digit Call Numbers Page: Preset Number 0 (10.01): SC   38: must be a number of the "
       "own fleet, 200 to 899 or 900 to 998"},
      {"a number left behind an empty hunt channel",
       [](data_set& set) { set_word(set, "21.09", 1, 90); },
       "Normal Hunt Page: Normal Hunt Channel 9 : (21.09): 90: must be 0 without a channel type"},
      {"an ident left behind a fleet-form preset",
       [](data_set& set) {
         set_word(set, "10.01", 4, 5);
         set_word(set, "10.01", 5, 100);
       },
       "Single Digit Call Numbers Page: Preset Number 0 (10.01): SC   350 5 100: must be blank: "
       "the page skips it when the number before is given"},
      {"a two-digit group flag that does not agree",
       [](data_set& set) { set_word(set, "7", 0, 1); },
       "Fleet Identities Page: Highest Group Number in fleet (9): 998: sets item 7 to N, the data "
       "set holds Y"},
      {"a channel block after the end of the list",
       [](data_set& set) {
         set_word(set, "86.02", 0, 600);
         set_word(set, "86.02", 1, 700);
       },
       "Channel Frequency Page: Channel frequency block 2 (86.02): 600 700: lies after the end of "
       "its list, which the page clears"},
      {"a callable range that its page takes and its pair check refuses",
       [](data_set& set) { set_word(set, "88", 0, 0); },
       "Unit Identities Page: Lowest - Highest indiv numbers (88): 0 899: the lowest and highest "
       "(88 and 99) must both be 0, or both lie within the fleet's individual numbers, 200 to "
       "899, the highest not below the lowest"},
      {"a callable group range", [](data_set& set) { set_word(set, "89", 0, 0); },
       "Unit Identities Page: Lowest - Highest group numbers (89): 0 998: the lowest and highest "
       "(89 and 100) must both be 0, or both lie within the fleet's group numbers, 900 to 998, "
       "the highest not below the lowest"},
      {"a timer off its steps", [](data_set& set) { set_word(set, "53", 0, 125); },
       "Network Timeouts Page: TC (53): 125: must be 0 to 120 in steps of 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    data_set set;
    load_sample(set);
    c.fault(set);
    const data_set before = set;
    const std::vector<std::string> found = lines(set);
    ASSERT_EQ(found.size(), 1u) << testing::PrintToString(found);
    EXPECT_EQ(found[0].substr(0, std::string(c.line).size()), c.line);
    EXPECT_TRUE(set == before);  // the data set is left as it was
  }
}

// Each data set is judged on its own: a fault in one is no fault of another
// judged beside it, before or after.
TEST(WholeSet, TwoDataSetsAreJudgedEachOnItsOwn) {
  data_set sound, faulty;
  load_sample(sound);
  load_sample(faulty);
  set_word(faulty, "53", 0, 125);
  EXPECT_EQ(lines(sound), std::vector<std::string>{});
  EXPECT_EQ(lines(faulty).size(), 1u);
  EXPECT_EQ(lines(sound), std::vector<std::string>{});
}

// The checks before programming clear the hunt blocks after the end of their
// list; a block left there is named by the values it held.
TEST(WholeSet, AHuntBlockAfterTheEndOfItsListIsNamedByItsValues) {
  data_set set;
  load_sample(set);
  set_word(set, "25.01", 0, 15);
  set_word(set, "25.01", 1, 20);
  set_word(set, "25.03", 0, 50);
  set_word(set, "25.03", 1, 60);
  EXPECT_EQ(lines(set),
            std::vector<std::string>{
                "Network Hunt Page: Non Applicable hunt chan block 3 (25.03): 50 60: lies "
                "after the end of its list, which the page clears"});
}

TEST(WholeSet, AFailureCarriesItsFieldsHelp) {
  data_set set;
  load_sample(set);
  set_word(set, "53", 0, 125);
  const std::vector<set_failure> failures = whole_set_failures(set);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].help.find("Enter a time between  0 and 120 seconds"), std::string::npos)
      << failures[0].help;
}

}  // namespace whole_set_tests
