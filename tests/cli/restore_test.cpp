// restore and history --before of the built radioprog against radiosim: a radio
// programmed with another data set is put back as it was, item for item, and
// only the run's own radio gets anything.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "journal/service_record.h"
#include "tests/support/postgres.h"
#include "tests/support/program.h"
#include "tests/support/radiosim.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace restore_tests {

const std::string sample_file = RP_SOURCE_DIR "/tools/sample.dat";
const std::string low = std::string(test::low_password) + "\n";
const std::string high = std::string(test::high_password) + "\n";

// The codes of the items whose change radiosim's command log shows, in order:
// a change goes to the item read just before it.
std::vector<std::string> changed_items(const std::string& log) {
  std::vector<std::string> codes;
  std::string last_read;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (const std::size_t read = line.find("d -> "); read != std::string::npos)
      last_read = line.substr(0, read);
    else if (line.find("c -> ") != std::string::npos)
      codes.push_back(last_read);
  }
  return codes;
}

// The items whose values two memories of a radio hold otherwise.
std::vector<std::string> differing_items(const RadioMemory& a, const RadioMemory& b) {
  std::vector<std::string> codes;
  for (const auto& [code, values] : a.items) {
    const auto other = b.items.find(code);
    if (other == b.items.end() || other->second != values) codes.push_back(code);
  }
  return codes;
}

// The id of the newest run of the service record.
std::string newest_run() {
  const nlohmann::json runs = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
  return runs.empty() ? "" : std::to_string(runs[0]["id"].get<int64_t>());
}

struct Restore : ::testing::Test {
  void SetUp() override {
    const std::string runtime = test::enter_temp_dir() + "/runtime";
    std::filesystem::create_directory(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    test::write_settings();
    // Another data set for the sample radio: unit, fleet and network items changed.
    std::filesystem::copy_file(sample_file, "other.dat");
    ASSERT_EQ(test::radioprog({"set", "other.dat", "2=346", "3.02=906", "10.03=SC 352"}, low).status,
              0);
    ASSERT_EQ(
        test::radioprog({"set", "other.dat", "53=40", "21.09=C 90", "21.10=T 100"}, high).status,
        0);
  }
};

// The record in each kind of store: the SQLite database, or a PostgreSQL
// database of a private server that [journal] url names.
struct store_kind {
  const char* name;
  bool postgres;
};

void PrintTo(const store_kind& kind, std::ostream* out) { *out << kind.name; }

struct RestoreOnEachStore : Restore, ::testing::WithParamInterface<store_kind> {
  void SetUp() override {
    Restore::SetUp();
    if (!GetParam().postgres) return;
    const std::string url = test::fresh_database();
    if (url.empty()) GTEST_SKIP() << "no PostgreSQL server: " << test::postgres().skip_reason;
    std::ofstream("radioprog.conf", std::ios::app) << "\n[journal]\nurl = " << url << "\n";
  }
};

// The sample radio, read, then programmed with the other data set: the
// programming run's before-image is the read's data file, and a restore on the
// radio as programming left it changes exactly the items programming changed,
// back to the values they held; a second restore finds nothing to change. The
// restore is a run of its own, which names the run it restored.
TEST_P(RestoreOnEachStore, ARadioProgrammedWithAnotherSetIsPutBackAsItWas) {
  const RadioMemory before = test::memory_of(test::sample_radio_text());
  test::Radiosim programmed(test::sample_radio_text());
  ASSERT_EQ(test::radioprog({"read", "--port", programmed.device(), "-o", "read.dat"}, low).status,
            0);
  const test::run_result program =
      test::radioprog({"program", "--port", programmed.device(), "other.dat", "--verify"}, low);
  ASSERT_EQ(program.status, 0) << program.err;
  const std::string run = newest_run();
  ASSERT_EQ(programmed.stop(), 0);
  const RadioMemory after = test::memory_of(programmed.memory());
  const std::vector<std::string> changed = differing_items(after, before);
  // The six items set, and the count of normal hunt channels they change.
  EXPECT_EQ(changed, (std::vector<std::string>{"10.03", "2", "21.09", "21.10", "22", "3.02", "53"}));

  // What the radio held, as the read before found it, byte for byte.
  ASSERT_EQ(test::radioprog({"history", "--image", run, "--before", "-o", "before.dat"}).status, 0);
  EXPECT_TRUE(test::read_text("before.dat") == test::read_text("read.dat"))
      << test::radioprog({"diff", "read.dat", "before.dat"}).out;
  EXPECT_TRUE(test::radioprog({"history", "--image", run, "--before", "-o", "-"}).out ==
              test::read_text("read.dat"));

  test::Radiosim sim(programmed.memory());
  const test::run_result restored =
      test::radioprog({"restore", run, "--port", sim.device(), "--json"}, low);
  ASSERT_EQ(restored.status, 0) << restored.err;
  EXPECT_NE(restored.err.find(": 7 items changed, "), std::string::npos) << restored.err;
  EXPECT_EQ(nlohmann::json::parse(restored.out)["ports"][0]["result"], "ok") << restored.out;
  std::vector<std::string> sent = changed_items(sim.log());
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, changed);
  const nlohmann::json runs = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs[0]["restored_run"], std::stoll(run));
  EXPECT_EQ(runs[0]["verify"], "passed");
  EXPECT_EQ(runs[0]["serial"], 4711);
  EXPECT_EQ(runs[0]["ident"], 345);
  EXPECT_EQ(runs[0]["items"]["changed"], 7);
  EXPECT_TRUE(runs[1]["restored_run"].is_null());
  EXPECT_NE(test::radioprog({"history"}).out.find(" restore "), std::string::npos);

  const test::run_result again = test::radioprog({"restore", run, "--port", sim.device()}, low);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.err.find(": 0 items changed, "), std::string::npos) << again.err;
  ASSERT_EQ(sim.stop(), 0);
  EXPECT_EQ(test::memory_of(sim.memory()).items, before.items);
}

// A programming run that an item's failed read ended early read nothing after
// it: restore puts back the items it changed before and leaves the failed item
// and those after it alone, unread.
TEST_F(Restore, ARunCutShortIsPutBackWhereItReadAndNowhereElse) {
  const RadioMemory before = test::memory_of(test::sample_radio_text());
  test::Radiosim sim(test::sample_radio_text(), {"--error", "53=E05"});
  const test::run_result program =
      test::radioprog({"program", "--port", sim.device(), "other.dat"}, low);
  ASSERT_EQ(program.status, 1);
  EXPECT_NE(program.err.find("TC"), std::string::npos) << program.err;
  const std::size_t programmed = sim.log().size();
  const test::run_result restored =
      test::radioprog({"restore", newest_run(), "--port", sim.device()}, low);
  EXPECT_EQ(restored.status, 0) << restored.err;
  const std::string log = sim.log().substr(programmed);
  for (const char* unread : {"\n53d", "\n54d", "\n86.01d"})
    EXPECT_EQ(log.find(unread), std::string::npos) << unread << "\n" << log;
  EXPECT_NE(log.find("\n2d"), std::string::npos) << log;
  ASSERT_EQ(sim.stop(), 0);
  EXPECT_EQ(test::memory_of(sim.memory()).items, before.items);
}

// What restore refuses, with its message and status, nothing sent: a radio with
// another serial number, a read, a run the record does not have, a run recorded
// before before-images were kept, and an id that is no number. history --before
// refuses a run without one alike.
TEST_F(Restore, OnlyTheRunsOwnRadioAndARunWithABeforeImageAreTaken) {
  {
    test::Radiosim sim(test::sample_radio_text());
    ASSERT_EQ(test::radioprog({"read", "--port", sim.device(), "-o", "read.dat"}, low).status, 0);
    ASSERT_EQ(test::radioprog({"program", "--port", sim.device(), "other.dat"}, low).status, 0);
    ASSERT_EQ(test::radioprog({"program", "--port", sim.device(), sample_file}, low).status, 0);
  }
  // Runs 1 (the read), 2 and 3; run 3's record as an older program left it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(journal::default_path().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE runs SET before_image = x'', before_items = '' WHERE id = 3",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  RadioMemory other = test::memory_of(test::sample_radio_text());
  other.items["43"][3] = 4712;
  const struct {
    std::string run;
    bool other_radio;
    int status;
    std::string said;
  } cases[] = {
      {"2", true, 1, "the radio's serial number is 4712, not 4711: nothing was sent"},
      {"1", false, 1, "run 1 is a read: it changed nothing"},
      {"3", false, 1, "run 3 keeps no image of what the radio held before it"},
      {"9", false, 1, "the service record has no run 9"},
      {"two", false, 2, "RUN: not a number: two"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run);
    test::Radiosim sim(c.other_radio ? memory_text(other) : test::sample_radio_text());
    const test::run_result r = test::radioprog({"restore", c.run, "--port", sim.device()}, low);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_TRUE(changed_items(sim.log()).empty()) << sim.log();
  }
  // The refused restore is in the record, on the radio it found.
  const nlohmann::json runs = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0]["restored_run"], 2);
  EXPECT_EQ(runs[0]["serial"], 4712);
  EXPECT_EQ(runs[0]["outcome"], "failed");
  EXPECT_EQ(runs[0]["items"]["changed"], 0);

  for (const char* run : {"1", "3"}) {
    const test::run_result r =
        test::radioprog({"history", "--image", run, "--before", "-o", "before.dat"});
    EXPECT_EQ(r.status, 1) << run;
    EXPECT_NE(r.err.find("keeps no image of"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists("before.dat"));
  }
  EXPECT_EQ(test::radioprog({"history", "--before", "-o", "before.dat"}).status, 2);
}

const store_kind kinds[] = {{"SQLite", false}, {"PostgreSQL", true}};
INSTANTIATE_TEST_SUITE_P(, RestoreOnEachStore, ::testing::ValuesIn(kinds),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace restore_tests
