// set and import: data files changed and made from the command line through the
// rules of the pages, at the access level of the password.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/other_user.h"
#include "tests/support/program.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

namespace edit_tests {

const std::string sample_file = RP_SOURCE_DIR "/tools/sample.dat";
const std::string low = std::string(test::low_password) + "\n";
const std::string high = std::string(test::high_password) + "\n";

struct Edit : ::testing::Test {
  void SetUp() override {
    test::enter_temp_dir();
    test::write_settings();
    test::write_data_file("default.dat");
  }
};

// The line of an item in show's listing.
std::string shown(const std::string& file, const std::string& code) {
  const std::string out = test::radioprog({"show", file}).out;
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end - at);
    if (line.size() > 37 && line.substr(38, code.size() + 1) == code + " ") return line;
    at = end + 1;
  }
  return "";
}

TEST_F(Edit, SetTakesValuesThroughThePageRulesAtTheLevelOfThePassword) {
  const struct {
    const char* what;
    const std::string* password;
    std::vector<std::string> values;
    const char* refusal;  // null: taken
  } cases[] = {
      {"a timer, high level", &high, {"53=120"}, nullptr},
      {"a timer off its steps",
       &high,
       {"53=125"},
       "Network Timeouts Page: TC (53): 125: must be 0 to 120 in steps of 10 (53 not taken)"},
      {"network data at the low level",
       &low,
       {"53=120"},
       "Network Timeouts Page: TC (53): 120: network data is changed only at the high access "
       "level"},
      {"unit data at the low level", &low, {"2=456"}, nullptr},
      {"a two-digit number in a three-digit fleet",
       &low,
       {"2=95"},
       "Unit Identities Page: Own Individual Number (2): 95: must be 200 to 899 in a fleet of "
       "three-digit individual numbers"},
      {"a whole preset, and one left with an ident behind its fleet form",
       &low,
       {"10.03=SC 0 0 350", "10.04=SC 0 0 350 5 100"},
       "Single Digit Call Numbers Page: Preset Number 3 (10.04): SC 0 0 350 5 100: must be blank"},
      {"a shown-only value", &high, {"43=5"}, "is only shown"},
      {"a wrong password", nullptr, {"2=456"}, "wrong password"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::copy_file(sample_file, "x.dat",
                               std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> args = {"set", "x.dat"};
    args.insert(args.end(), c.values.begin(), c.values.end());
    const test::run_result r = test::radioprog(args, c.password ? *c.password : "NONE\n");
    if (!c.refusal) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(test::read_text("x.dat"), test::read_text(sample_file));
      EXPECT_EQ(test::radioprog({"check", "x.dat"}).status, 0);
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find(c.refusal), std::string::npos) << r.err;
      EXPECT_EQ(test::read_text("x.dat"), test::read_text(sample_file));  // untouched
    }
  }
}

// A value as a user writes it: any blanks between and around its values, and
// letters in either case where the page turns them to upper case. What set
// takes, check takes.
TEST_F(Edit, SetTakesTheSpacingsAndCasesThePageTakes) {
  const struct {
    const char* value;
    const char* shown;  // show's line from the item's code on; null: refused
  } cases[] = {
      // blanks between values: each value in the first field the page takes it in
      {"10.01=SC 351", "10.01  SC   351"},
      {"10.01=SC   351", "10.01  SC   351"},
      {"10.01= SC 0 0 351 ", "10.01  SC   351"},
      {"10.01=SC 0 351", "10.01  SC   351"},
      {"10.01=SC 999", "10.01  SC     999"},  // no number of the fleet: an ident
      {"10.02=ED 5 1234", "10.02  ED    5 1234"},
      {"53= 120 ", "53     120"},
      {"25.01=15  20", "25.01  15 20"},
      // letters as the page turns them
      {"20=d", "20     D"},
      {"20= b", "20     B"},
      {"10.01=sc 351", "10.01  SC   351"},
      {"16.01=zone 5", "16.01  ZONE 5"},
      {"21.09=c 90", "21.09  C 90"},
      // what the page refuses, or clears
      {"25.01= 15", nullptr},  // after the end of the list its blank start ends
      {"2=3 45", nullptr},
      {"10.02=ED 5 12345", nullptr},  // more digits than the field has places
      {"20=e", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::filesystem::copy_file(sample_file, "x.dat",
                               std::filesystem::copy_options::overwrite_existing);
    const test::run_result r = test::radioprog({"set", "x.dat", c.value}, high);
    const std::string code = std::string(c.value).substr(0, std::string(c.value).find('='));
    if (c.shown) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(shown("x.dat", code).substr(38), c.shown);
      const test::run_result check = test::radioprog({"check", "x.dat"});
      EXPECT_EQ(check.status, 0) << check.out;
    } else {
      EXPECT_EQ(r.status, 1) << r.err;
      EXPECT_EQ(test::read_text("x.dat"), test::read_text(sample_file));
    }
  }
}

// A block that now ends its list clears the blocks after it, as the page
// clears them, and says so; check then takes the file.
TEST_F(Edit, SetClearsWhatThePageClearsAfterTheEndOfAList) {
  std::filesystem::copy_file(sample_file, "x.dat");
  ASSERT_EQ(test::radioprog({"set", "x.dat", "25.01=15 20", "25.02=30 40", "25.03=50 60"}, high)
                .status,
            0);
  const test::run_result r = test::radioprog({"set", "x.dat", "25.02="}, high);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "radioprog: note: Network Hunt Page: Non Applicable hunt chan block 3 (25.03): 50 60: "
            "cleared, as the page clears what lies after the end of its list\n");
  EXPECT_NE(test::radioprog({"show", "x.dat"}).out.find("hunt chan block 3    25.03\n"),
            std::string::npos);
  EXPECT_EQ(test::radioprog({"check", "x.dat"}).status, 0);

}

TEST_F(Edit, ARefusalGivesTheHelpAndTakesNothingOfTheOtherValues) {
  std::filesystem::copy_file(sample_file, "x.dat");
  const test::run_result r = test::radioprog({"set", "x.dat", "2=456", "53=125"}, high);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("\n    Enter a time between  0 and 120 seconds"), std::string::npos)
      << r.err;
  EXPECT_EQ(test::read_text("x.dat"), test::read_text(sample_file));
}

TEST_F(Edit, SetStoresWhatTheRulesDeriveAndTheValuesInTurn) {
  std::filesystem::copy_file(sample_file, "x.dat");
  // A two-digit fleet: the highest number sets the lowest and the flag, and the
  // own number given after it is judged by the new numbering.
  const test::run_result r = test::radioprog({"set", "x.dat", "8=89", "2=45"}, low);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(shown("x.dat", "6").find(" Y"), std::string::npos) << shown("x.dat", "6");
  EXPECT_NE(shown("x.dat", "2").find(" 45"), std::string::npos);
  EXPECT_EQ(test::radioprog({"set", "x.dat", "2=345"}, low).status, 1);
}

TEST_F(Edit, ShowJsonThroughImportGivesTheFileBackByteForByte) {
  for (const std::string& file : {std::string("default.dat"), sample_file}) {
    SCOPED_TRACE(file);
    const test::run_result json = test::radioprog({"show", "--json", file});
    ASSERT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"format\": 1"), std::string::npos);
    std::remove("new.dat");
    const test::run_result r = test::radioprog({"import", "-", "-o", "new.dat"}, json.out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::read_text("new.dat"), test::read_text(file));
  }
}

// set and import as filters: the data on standard input, the result on standard
// output, the password from --password-fd.
TEST_F(Edit, SetAndImportBetweenPipesTakeThePasswordFromADescriptor) {
  std::ofstream("password.txt") << high;
  const std::string radioprog = RP_BUILD_DIR "/radioprog";
  const test::run_result set = test::run_program(
      "sh", {"-c", "exec \"$0\" set - 53=120 --password-fd 3 3<password.txt", radioprog},
      test::read_text(sample_file));
  EXPECT_EQ(set.status, 0) << set.err;
  std::ofstream("set.dat") << set.out;
  EXPECT_NE(shown("set.dat", "53").find(" 120"), std::string::npos);
  EXPECT_EQ(test::radioprog({"diff", "set.dat", sample_file}).out,
            "Network Timeouts Page: TC (53): 120 -> 50\n");

  std::string json = test::radioprog({"show", "--json", "default.dat"}).out;
  const test::run_result imported = test::run_program(
      "sh", {"-c", "exec \"$0\" import - -o - --password-fd 3 3<password.txt", radioprog}, json);
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, test::read_text("default.dat"));

  // A pipe named as the shell names one for <(...): a link of /proc.
  std::ofstream("data.json") << json;
  const test::run_result piped = test::run_program(
      "sh",
      {"-c", "cat data.json | \"$0\" import /dev/stdin -o new.dat --password-fd 3 3<password.txt",
       radioprog});
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(test::read_text("new.dat"), test::read_text("default.dat"));
}

TEST_F(Edit, ImportTakesAChangedValueThroughItsRuleAndRefusesABadOne) {
  std::string json = test::radioprog({"show", "--json", sample_file}).out;
  const std::string tc = "{\"name\":\"TC\",\"item\":\"53\",\"values\":[\"50\"]}";
  const std::size_t at = json.find(tc);
  ASSERT_NE(at, std::string::npos) << json;
  for (const auto& [value, status] :
       {std::pair{"120", 0}, std::pair{" 120 ", 0}, std::pair{"125", 1}}) {
    SCOPED_TRACE(value);
    std::string changed = json;
    changed.replace(
        at, tc.size(),
        "{\"name\":\"TC\",\"item\":\"53\",\"values\":[\"" + std::string(value) + "\"]}");
    std::ofstream("changed.json") << changed;
    std::remove("new.dat");
    const test::run_result r = test::radioprog({"import", "changed.json", "-o", "new.dat"}, high);
    EXPECT_EQ(r.status, status) << r.err;
    EXPECT_EQ(std::filesystem::exists("new.dat"), status == 0);
    if (status == 0) {
      EXPECT_NE(shown("new.dat", "53").find(" 120"), std::string::npos);
    }
  }
  // A JSON of another format is refused.
  EXPECT_EQ(
      test::radioprog({"import", "-", "-o", "new.dat"}, "{\"format\": 2, \"pages\": []}").status,
      2);
}

// A JSON that is no JSON form of a data set is refused with one line that says
// why, and no file is written.
TEST_F(Edit, ImportRefusesWhatIsNoJsonFormOfADataSet) {
  const struct {
    const char* json;
    const char* said;
  } cases[] = {
      {"{\"format\": 1,", "parse error"},
      {"[1, 2]", "no data set in the JSON form of show --json"},
      {"{\"format\": 2, \"pages\": 5}", "JSON format 2, this program reads format 1"},
      {"{\"format\": 1, \"pages\": [], \"image\": [1]}", "type must be string"},
      {"{\"format\": 1, \"pages\": [{\"title\": \"Unit Identities Page\", \"items\": [{}]}]}",
       "'values' not found"},
      {"{\"format\": 1, \"pages\": [], \"format\": 1}",
       "the key \"format\" is given twice in one object"},
      {"{\"format\": 1, \"pages\": [{\"title\": \"Unit Identities Page\", \"items\": "
       "[{\"name\": \"TC\", \"item\": \"53\", \"values\": [\"50\"], \"values\": [\"120\"]}]}]}",
       "the key \"values\" is given twice in one object"},
      {"{\"format\": 1, \"pages\": [], \"image\": [\"00ff\"]}",
       "its image holds 2 bytes, a data file 1631"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const test::run_result r = test::radioprog({"import", "-", "-o", "new.dat"}, c.json);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists("new.dat"));
  }
  // An endless input is read no further than a data set's form can reach.
  const test::run_result endless = test::radioprog({"import", "/dev/zero", "-o", "new.dat"});
  EXPECT_EQ(endless.status, 2);
  EXPECT_NE(endless.err.find("/dev/zero holds more than 1 MiB"), std::string::npos) << endless.err;
  EXPECT_FALSE(std::filesystem::exists("new.dat"));
}

// As root, no reader follows nobody's link in a sticky folder to root's own
// files (a data file, its JSON form, a fleet's CSV): each refuses it, naming the
// file and why. root's own link there is followed.
TEST_F(Edit, NoReaderFollowsAnotherUsersLinkInASharedFolder) {
  SKIP_UNLESS_ROOT();
  const std::string shared = test::sticky_folder();
  std::ofstream("secret.json") << test::radioprog({"show", "--json", "default.dat"}).out;
  std::ofstream("secret.csv") << "port,2\n/dev/null,346\n";
  std::filesystem::copy_file("default.dat", "secret.dat");
  for (const char* secret : {"secret.dat", "secret.json", "secret.csv"})
    ASSERT_EQ(chmod(secret, 0600), 0);
  ASSERT_EQ(test::as_nobody("cd shared && ln -s ../secret.dat a.dat && ln -s ../secret.json "
                            "a.json && ln -s ../secret.csv a.csv"),
            0);
  std::filesystem::create_symlink("../secret.dat", "shared/roots.dat");
  const std::string refused = ": another user's link in a shared sticky folder";
  const struct {
    std::vector<std::string> args;
    std::string password, error;  // error empty: read
  } cases[] = {
      {{"show", "shared/a.dat"}, "", "cannot open shared/a.dat" + refused},
      {{"set", "shared/a.dat", "2=456"}, low, "cannot open shared/a.dat" + refused},
      {{"import", "shared/a.json", "-o", "new.dat"}, high, "cannot open shared/a.json" + refused},
      {{"program", "--each", "shared/a.csv", "default.dat"}, low,
       "cannot open shared/a.csv" + refused},
      {{"show", "shared/roots.dat"}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const test::run_result r = test::radioprog(c.args, c.password);
    if (c.error.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
    } else {
      EXPECT_NE(r.status, 0);
      EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
  }
  EXPECT_FALSE(std::filesystem::exists("new.dat"));
  EXPECT_EQ(test::read_text("secret.dat"), test::read_text("default.dat"));
}

}  // namespace edit_tests
