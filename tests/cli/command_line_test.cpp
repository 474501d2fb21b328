// The built radioprog run with a command word: exit statuses, results on standard
// output, one line on standard error for each fault.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/records.h"
#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

namespace {

int lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

struct CommandLine : ::testing::Test {
  void SetUp() override {
    test::enter_temp_dir();
    test::write_data_file("default.dat");
    test::write_data_file("changed.dat",
                          [](data_set& set) { put_i16(&set.netwk[0][netwk_field::tc], 41); });
    std::ofstream("foreign.dat") << test::read_text("default.dat").replace(4, 7, "Foreign");
    std::ofstream("short.dat") << test::read_text("default.dat").substr(0, 1000);
    mkdir("folder.dat", 0700);
  }
};

TEST_F(CommandLine, StatusOutputAndMessageOfEachRun) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* out;  // in standard output, or "" for none at all
    const char* err;  // the one line on standard error, or "" for none
    std::string input = "";
  } cases[] = {
      // asking for help and the version
      {{"--version"}, 0, "radioprog 2.07\n", ""},
      {{"--help"}, 0, "diff", ""},
      {{"show", "--help"}, 0, "--json", ""},
      {{"diff", "--help"}, 0, "Usage: radioprog diff", ""},
      // usage errors
      {{"frob"},
       2,
       "",
       "radioprog: unknown command \"frob\" (the commands are read, program, restore, check, show, "
       "diff, set, import, history, fleet, ports)\n"},
      {{"show"}, 2, "", "FILE is required"},
      {{"--bogus"}, 2, "", "--bogus"},
      {{"show", "default.dat", "more.dat"}, 2, "", "more.dat"},
      // files that cannot be shown
      {{"show", "missing.dat"},
       2,
       "",
       "radioprog: cannot open missing.dat: No such file or directory\n"},
      {{"show", "folder.dat"}, 2, "", "radioprog: cannot open folder.dat: Is a directory\n"},
      {{"show", "foreign.dat"}, 2, "", "radioprog: foreign.dat is not a radio data file\n"},
      {{"show", "short.dat"},
       2,
       "",
       "radioprog: short.dat is cut short: it holds no whole data set\n"},
      {{"diff", "default.dat", "missing.dat"}, 2, "", "cannot open missing.dat"},
      // runs that work
      {{"show", "default.dat"}, 0, "Network Timeouts Page\n", ""},
      {{"show", "default.dat", "--json"}, 0, "\"title\": \"Channel Frequency Page\"", ""},
      {{"diff", "default.dat", "default.dat"}, 0, "", ""},
      {{"diff", "default.dat", "changed.dat"}, 1, "Network Timeouts Page: TC (53): 60 -> 41\n", ""},
      // - for standard input
      {{"show", "-"}, 0, "Network Timeouts Page\n", "", test::read_text("default.dat")},
      {{"diff", "-", "changed.dat"},
       1,
       "Network Timeouts Page: TC (53): 60 -> 41\n",
       "",
       test::read_text("default.dat")},
      {{"check", "-"},
       2,
       "",
       "radioprog: standard input is not a radio data file\n",
       test::read_text("foreign.dat")},
      {{"show", "-"},
       2,
       "",
       "radioprog: standard input is cut short: it holds no whole data set\n"},
      {{"diff", "-", "-"}, 2, "", "radioprog: only one of A and B can be - (standard input)\n"},
  };
  for (const auto& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    SCOPED_TRACE(what);
    const test::run_result r = test::radioprog(c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    if (*c.out)
      EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    else
      EXPECT_EQ(r.out, "");
    if (*c.err) {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
      EXPECT_EQ(lines(r.err), 1) << r.err;
    } else {
      EXPECT_EQ(r.err, "");
    }
  }
}

// diff --json holds what the lines say, item by item, and the files' names.
TEST_F(CommandLine, DiffAsJsonGivesEachDifferenceWithBothValues) {
  test::write_data_file("two.dat", [](data_set& set) {
    put_i16(&set.netwk[0][netwk_field::tc], 41);
    put_i32(&set.unit[0][unit_field::serial_number], 4711);
  });
  const test::run_result lines = test::radioprog({"diff", "default.dat", "two.dat"});
  const test::run_result r = test::radioprog({"diff", "--json", "default.dat", "two.dat"});
  EXPECT_EQ(r.status, 1) << r.err;
  const nlohmann::json doc = nlohmann::json::parse(r.out);
  EXPECT_EQ(doc["a"], "default.dat");
  EXPECT_EQ(doc["b"], "two.dat");
  std::string as_lines;
  for (const nlohmann::json& d : doc["differences"]) {
    std::string a, b;
    for (const auto& v : d["a"]) a += (a.empty() ? "" : " ") + v.get<std::string>();
    for (const auto& v : d["b"]) b += (b.empty() ? "" : " ") + v.get<std::string>();
    const std::string code = d["item"] == "" ? "" : " (" + d["item"].get<std::string>() + ")";
    as_lines += d["page"].get<std::string>() + ": " + d["name"].get<std::string>() + code + ": " +
                a + " -> " + b + "\n";
  }
  EXPECT_EQ(doc["differences"].size(), 2u);
  EXPECT_EQ(as_lines, lines.out);
  EXPECT_EQ(doc["differences"][1],
            nlohmann::json::parse(R"({"page": "Network Timeouts Page", "name": "TC", )"
                                  R"("item": "53", "a": ["60"], "b": ["41"]})"));

  const test::run_result same = test::radioprog({"diff", "--json", "default.dat", "default.dat"});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(nlohmann::json::parse(same.out)["differences"], nlohmann::json::array());
}

// Each file is diffed as show lists it, whatever file comes first: an older file
// (without the unit2 record) has the default call types, not the other file's
// nor none.
TEST_F(CommandLine, DiffListsEachFileAsShowDoes) {
  test::write_data_file("ed.dat", [](data_set& set) {
    std::memcpy(&set.unit2[0][unit2_field::call_types.entry(1)], "ED", 3);
  });
  std::ofstream("old.dat") << test::read_text("ed.dat").substr(0, 1503);
  const test::run_result forth = test::radioprog({"diff", "--json", "ed.dat", "old.dat"});
  const test::run_result back = test::radioprog({"diff", "--json", "old.dat", "ed.dat"});
  EXPECT_EQ(forth.status, 1) << forth.err;
  EXPECT_EQ(back.status, 1) << back.err;
  const nlohmann::json found = nlohmann::json::parse(forth.out)["differences"];
  nlohmann::json reversed = nlohmann::json::parse(back.out)["differences"];
  for (nlohmann::json& d : reversed) std::swap(d["a"], d["b"]);
  ASSERT_EQ(found.size(), 1u) << forth.out;
  EXPECT_EQ(found[0]["item"], "10.02");
  EXPECT_EQ(found[0]["a"][0], "ED");
  EXPECT_EQ(found[0]["b"][0], "SC");
  EXPECT_EQ(found, reversed);
}

TEST_F(CommandLine, AFileOfAnotherVersionIsShownWithAWarning) {
  std::string image = test::read_text("default.dat");
  image[0] = 1;
  image[2] = 5;
  std::ofstream("old.dat") << image;
  const test::run_result r = test::radioprog({"show", "old.dat"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "radioprog: warning: old.dat was written by version 1.05, this is 2.07\n");
  EXPECT_EQ(r.out, test::radioprog({"show", "default.dat"}).out);
}

}  // namespace
