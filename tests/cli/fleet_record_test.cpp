// One number per radio and templates that show drift, through the built radioprog
// against radiosim: program --each refuses a number given twice or recorded for
// another radio (unless --reassign), a read says when its number is another's,
// and fleet lists a template's radios as the record and the template find them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/csv.h"
#include "journal/service_record.h"
#include "radio/frame.h"
#include "tests/support/program.h"
#include "tests/support/radiosim.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace fleet_record_tests {

const std::string template_file = RP_SOURCE_DIR "/tools/sample.dat";
const std::string password = std::string(test::low_password) + "\n";

// The zeroed radio with a serial number of its own (item 43).
std::string radio_of_serial(int32_t serial) {
  RadioMemory radio = test::memory_of(test::zeroed_radio());
  radio.items.at("43")[3] = serial;
  return memory_text(radio);
}

// The items that radiosim's command log changes: each change ("VALUESc") follows
// the read of its item ("ITEMd -> ...").
std::set<std::string> changed_items(const std::string& text) {
  std::set<std::string> items;
  std::istringstream log(text);
  std::string line, read;
  while (std::getline(log, line)) {
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos || arrow == 0) continue;
    if (line[arrow - 1] == 'd') read = line.substr(0, arrow - 1);
    if (line[arrow - 1] == 'c') items.insert(read);
  }
  return items;
}

// The rows of history --csv, newest first, each by its columns.
std::vector<std::map<std::string, std::string>> recorded_runs() {
  csv_fault fault;
  const std::optional<csv_table> table = read_csv(test::radioprog({"history", "--csv"}).out, fault);
  std::vector<std::map<std::string, std::string>> runs;
  if (!table) return runs;
  for (const csv_row& row : table->rows) {
    std::map<std::string, std::string>& run = runs.emplace_back();
    for (std::size_t c = 0; c < row.fields.size(); ++c) run[table->header[c]] = row.fields[c];
  }
  return runs;
}

struct FleetRecord : ::testing::Test {
  void SetUp() override {
    const std::string runtime = test::enter_temp_dir() + "/runtime";
    std::filesystem::create_directory(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    test::write_settings();
    std::filesystem::copy_file(template_file, "fleet7.dat");
  }

  // Programs the rows of text (a CSV) from fleet7.dat, with the options given.
  test::run_result program_each(const std::string& text, std::vector<std::string> options = {}) {
    std::ofstream("radios.csv") << text;
    std::vector<std::string> args = {"program", "--each", "radios.csv", "fleet7.dat"};
    args.insert(args.end(), options.begin(), options.end());
    return test::radioprog(args, password);
  }
};

// The number 346 is radio 1's; each CSV below would give it, or another number,
// to two radios, and reaches neither of its radios.
TEST_F(FleetRecord, ANumberGivenTwiceOrRecordedForAnotherRadioProgramsNothing) {
  test::Radiosim first(radio_of_serial(1));
  ASSERT_EQ(program_each("port,serial,2\n" + first.device() + ",1,346\n").status, 0);
  const std::string day = journal::utc_now().substr(0, 10);
  const struct {
    const char* what;
    const char* rows;  // {x} and {y} the two radios' ports
    std::string said;
  } cases[] = {
      {"two rows of one number", "{x},2,347\n{y},3,347\n",
       "radios.csv:2 and radios.csv:3 both give individual number 347 of fleet 200/2001: "
       "nothing is programmed"},
      {"a number recorded for another serial", "{x},2,346\n{y},3,348\n",
       "radios.csv:2: individual number 346 of fleet 200/2001 is recorded for serial 1 (run 1, " +
           day + "): nothing is programmed (--reassign gives it all the same)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::Radiosim x(radio_of_serial(2)), y(radio_of_serial(3));
    const std::string rows =
        test::replaced(test::replaced(c.rows, "{x}", x.device()), "{y}", y.device());
    const test::run_result r = program_each("port,serial,2\n" + rows);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(x.log(), "");  // nothing reached either radio
    EXPECT_EQ(y.log(), "");
  }
  EXPECT_EQ(recorded_runs().size(), 1u);

  // A row without a serial number is checked once its radio has told its own;
  // the other rows go on.
  test::Radiosim x(radio_of_serial(2)), y(radio_of_serial(3));
  const test::run_result r =
      program_each("port,serial,2\n" + x.device() + ",,348\n" + y.device() + ",,346\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 3: individual number 346 of fleet 200/2001 is recorded for serial 1 "
                       "(run 1, " +
                       day + "): the row's radio, serial 3, gets nothing"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(changed_items(y.log()), std::set<std::string>{});
  EXPECT_FALSE(changed_items(x.log()).empty());
}

// --reassign gives radio 2 the number of radio 1 and its record says so; a read
// of radio 1 then says that its number is recorded for radio 2 too.
TEST_F(FleetRecord, ReassignGivesTheNumberOnPurposeAndAReadSaysItIsAnothers) {
  test::Radiosim first(radio_of_serial(1)), second(radio_of_serial(2));
  ASSERT_EQ(program_each("port,serial,2\n" + first.device() + ",1,346\n").status, 0);
  const test::run_result r =
      program_each("port,serial,2\n" + second.device() + ",2,346\n", {"--reassign"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("radios.csv:2: individual number 346 of fleet 200/2001 is recorded for "
                       "serial 1 (run 1, "),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("given to the row's radio all the same (--reassign)"), std::string::npos);
  second.stop();
  EXPECT_EQ(test::memory_of(second.memory()).items.at("2").at(0), 148);  // 346 in fleet 2001
  const auto runs = recorded_runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].at("reassigned"), "1");
  EXPECT_EQ(runs[1].at("reassigned"), "0");
  for (const auto& run : runs) {
    EXPECT_EQ(run.at("fleet_prefix"), "200");
    EXPECT_EQ(run.at("fleet_number"), "2001");
    EXPECT_EQ(run.at("ident"), "346");
  }

  const test::run_result read =
      test::radioprog({"read", "--port", first.device(), "-o", "first.dat"}, password);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_NE(read.err.find("warning: individual number 346 of fleet 200/2001 is recorded for "
                          "serial 2 too (run 2, "),
            std::string::npos)
      << read.err;
}

// The differences of a radio in fleet --json, by item code: its value and the
// template's.
std::map<std::string, std::pair<std::string, std::string>> differences_of(
    const nlohmann::json& radio) {
  std::map<std::string, std::pair<std::string, std::string>> found;
  for (const nlohmann::json& d : radio["differences"])
    found[d["item"]] = {d["radio"][0], d["template"][0]};
  return found;
}

// Two radios programmed from fleet7.dat are current; the template changed in two
// items, both are drifted by exactly those items, which is what --only-changed
// then sends each; a row of the CSV that no run programmed is never programmed.
TEST_F(FleetRecord, FleetShowsWhatChangedSinceEachRadioWasProgrammed) {
  test::Radiosim a(radio_of_serial(1)), b(radio_of_serial(2));
  const std::string rows = "port,serial,2\n" + a.device() + ",1,346\n" + b.device() + ",2,347\n";
  ASSERT_EQ(program_each(rows).status, 0);
  const test::run_result current = test::radioprog({"fleet", "fleet7.dat"});
  EXPECT_EQ(current.status, 0) << current.err;
  EXPECT_NE(current.out.find("\n1          current          same"), std::string::npos)
      << current.out;
  EXPECT_NE(current.out.find("\n2          current          same"), std::string::npos);

  ASSERT_EQ(test::radioprog({"set", "fleet7.dat", "64=2", "13=251"}, password).status, 0);
  std::ofstream("all.csv") << rows << a.device() << ",3,348\n";
  const test::run_result drifted =
      test::radioprog({"fleet", "fleet7.dat", "--csv", "all.csv", "--json"});
  EXPECT_EQ(drifted.status, 1) << drifted.err;
  const nlohmann::json listed = nlohmann::json::parse(drifted.out);
  EXPECT_EQ(listed["template"]["name"], "fleet7.dat");
  const nlohmann::json& radios = listed["radios"];
  ASSERT_EQ(radios.size(), 3u) << drifted.out;
  const std::map<std::string, std::pair<std::string, std::string>> changed = {
      {"13", {"250", "251"}}, {"64", {"1", "2"}}};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(radios[k]["serial"], k + 1);
    EXPECT_EQ(radios[k]["status"], "drifted");
    EXPECT_EQ(radios[k]["older_template"], true);
    EXPECT_EQ(differences_of(radios[k]), changed);
  }
  EXPECT_EQ(radios[2]["serial"], 3);
  EXPECT_EQ(radios[2]["status"], "never programmed");
  EXPECT_EQ(radios[2]["line"], 4);
  // The same as CSV: a line for each item that differs, one for the radio never
  // programmed.
  const test::run_result sheet =
      test::radioprog({"fleet", "fleet7.dat", "--csv", "all.csv", "--csv-out"});
  csv_fault fault;
  const std::optional<csv_table> table = read_csv(sheet.out, fault);
  ASSERT_TRUE(table) << fault.reason;
  ASSERT_EQ(table->rows.size(), 5u) << sheet.out;
  const std::string run = std::to_string(radios[0]["run"].get<int>());
  EXPECT_EQ(
      table->rows[0].fields,
      (std::vector<std::string>{"1", "drifted", "older", run, radios[0]["time"], "",
                                "Acquisition Authorisation Page", "Home Zone", "64", "1", "2"}));

  // What --only-changed then sends each radio is the items fleet listed for it;
  // programmed from the template as it is now, both are current.
  const std::size_t a_seen = a.log().size(), b_seen = b.log().size();
  ASSERT_EQ(program_each(rows, {"--only-changed"}).status, 0);
  const std::pair<const test::Radiosim*, std::size_t> logs[] = {{&a, a_seen}, {&b, b_seen}};
  for (int k = 0; k < 2; ++k) {
    std::set<std::string> listed_items;
    for (const auto& [item, values] : differences_of(radios[k])) listed_items.insert(item);
    EXPECT_EQ(changed_items(logs[k].first->log().substr(logs[k].second)), listed_items) << k;
  }
  EXPECT_EQ(test::radioprog({"fleet", "fleet7.dat"}).status, 0);
}

}  // namespace fleet_record_tests
