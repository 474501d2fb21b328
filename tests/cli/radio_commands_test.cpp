// read, program and check of the built radioprog against radiosim: the files they
// write, what they send, what they list, and one line for each fault.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convert/item_table.h"
#include "convert/radio_software.h"
#include "data/default_data.h"
#include "data/records.h"
#include "files/datafile.h"
#include "journal/service_record.h"
#include "journal/sha256.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "link/serial.h"
#include "pages/catalogue.h"
#include "radio/frame.h"
#include "tests/support/item_forms.h"
#include "tests/support/other_user.h"
#include "tests/support/program.h"
#include "tests/support/radiosim.h"
#include "tests/support/screen.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace radio_commands_tests {

using test::zeroed_radio;

const std::string sample_radio = test::sample_radio_text();
const std::string sample_file = RP_SOURCE_DIR "/tools/sample.dat";
const std::string password = std::string(test::low_password) + "\n";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of radiosim's command log that change an item.
std::vector<std::string> changes(const test::Radiosim& sim) {
  std::vector<std::string> found;
  for (const std::string& line : lines_of(sim.log()))
    if (line.find("c -> ") != std::string::npos) found.push_back(line);
  return found;
}

// The rows of the summary table, by port name: the words of each row.
std::vector<std::vector<std::string>> summary_rows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> lines = lines_of(out);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    rows.emplace_back();
    for (std::string w; words >> w;) rows.back().push_back(w);
  }
  return rows;
}

// The port as the messages and the summary name it: as it was given.
std::string name_of(const test::Radiosim& sim) { return sim.device(); }

// The port's name in the service record and in -o's %p: the device's file name.
std::string file_name_of(const test::Radiosim& sim) {
  return sim.device().substr(sim.device().find_last_of('/') + 1);
}

struct RadioCommands : ::testing::Test {
  std::string runtime;  // where the runs keep their message logs
  void SetUp() override {
    runtime = test::enter_temp_dir() + "/runtime";
    std::filesystem::create_directory(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    test::write_settings();
    test::write_data_file("default.dat");
  }
  DataSet screen_data;
};

TEST_F(RadioCommands, ReadWritesTheFileThatTheRunsReadAndSaveGive) {
  test::Radiosim sim(sample_radio);
  const test::run_result r =
      test::radioprog({"read", "--port", sim.device(), "-o", "read.dat"}, password);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::vector<std::string>> rows = summary_rows(r.out);
  ASSERT_EQ(rows.size(), 1u) << r.out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{name_of(sim), "13", "149", "0", "0", "ok"}));
  EXPECT_TRUE(std::filesystem::is_empty(runtime));  // the logs went with the run

  // The same radio read on the screen, "All" taken, and saved.
  set_default_data(screen_data.set, 1, copy::screen);
  radio_link link;
  link.port = 1;
  link.devices[0] = sim.device();
  kit::Headless& keys = test::headless();
  vcreat(1, 1, 1, 0);
  setup_windows();
  keys.wait_for("Item Descriptor").key(key::esc).wait_for("< Radio Data Set Selection >");
  for (int i = 0; i < 4; ++i) keys.key(key::down);
  keys.key(key::enter).wait_for("Radio data replaced ALL screen data").key(key::enter);
  ASSERT_EQ(radio_handler(link, 201, 1, screen_data), 1);
  EXPECT_TRUE(keys.script_done());
  const auto image = build_data_file(screen_data.set);
  EXPECT_EQ(test::read_text("read.dat"), std::string(image.begin(), image.end()));
  // Wherever the radio holds the sample's items, the file is the sample.
  EXPECT_EQ(test::radioprog({"diff", "read.dat", sample_file}).out,
            "Unit Identities Page: Model Code: 2 -> 0\n"
            "Unit Identities Page: Serial Number: 4711 -> 0\n");
}

// End to end on a handful of random data sets in the forms the pages accept:
// programmed with --verify into a radio that takes every change, none differs;
// into one that ignores the change of an item that changes, that item is named
// and the run fails.
TEST_F(RadioCommands, VerifyPassesEveryFormAndNamesAnIgnoredChange) {
  data_set set;
  test::item_forms forms(set, 2024);
  RadioMemory radio = test::memory_of(sample_radio);
  const radio_software software{static_cast<int16_t>(radio.software_version)};
  int sets = 0;
  for (int attempt = 0; attempt < 200 && sets < 4; ++attempt) {
    if (!test::random_data_set(forms)) continue;
    ++sets;
    // The items whose change the sample radio does not hold already.
    std::vector<std::string> changed;
    for (const radio_item& row : radio_items())
      for (int k = 0; k < std::max<int>(row.entries, 1); ++k) {
        const item_ref item{&row, k, &set};
        char text[command_buffer_size] = {};
        if (!is_programmed_item(row) || !row.transmit ||
            row.transmit(text, item, software) == transmit_result::failed)
          continue;
        const std::vector<int32_t>* held = radio.find(item.code());
        if (held && *held != test::values_of(text)) changed.push_back(item.code());
      }
    const auto image = build_data_file(set);
    std::ofstream("set.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    {
      test::Radiosim sim(sample_radio);
      const test::run_result r =
          test::radioprog({"program", "--port", sim.device(), "set.dat", "--verify"}, password);
      EXPECT_EQ(r.status, 0) << r.err;
    }
    ASSERT_FALSE(changed.empty());
    const std::string ignored =
        changed[static_cast<std::size_t>(forms.between(0, static_cast<int>(changed.size()) - 1))];
    test::Radiosim sim(sample_radio, {"--ignore-change", ignored});
    const test::run_result r =
        test::radioprog({"program", "--port", sim.device(), "set.dat", "--verify"}, password);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("differs after programming: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" (" + ignored + "): "), std::string::npos) << ignored << "\n" << r.err;
  }
  EXPECT_EQ(sets, 4);
}

TEST_F(RadioCommands, VerifyReadsBackAndNamesTheItemTheRadioIgnored) {
  // The sample radio lacks item 12, which has no name of its own.
  const std::string lacking = "item 12: not held by this radio's software, not programmed";
  const struct {
    std::vector<std::string> sim_options;
    int status;
    std::vector<std::string> said;  // the messages, after "radioprog: PORT: "
  } cases[] = {
      {{}, 0, {lacking}},
      {{"--ignore-change", "53"},
       1,
       {lacking, "differs after programming: Network Timeouts Page: TC (53): 50 -> 0"}},
      // In the page's terms: the radio's 0 is no number of the fleet.
      {{"--ignore-change", "2"},
       1,
       {lacking,
        "differs after programming: Unit Identities Page: Own Individual Number (2): 345 -> "
        "cannot be shown: 0"}},
  };
  for (const auto& c : cases) {
    test::Radiosim sim(zeroed_radio(), c.sim_options);
    const test::run_result r =
        test::radioprog({"program", "--port", sim.device(), sample_file, "--verify"}, password);
    EXPECT_EQ(r.status, c.status);
    std::vector<std::string> expected;
    for (const std::string& line : c.said)
      expected.push_back("radioprog: " + name_of(sim) + ": " + line);
    EXPECT_EQ(lines_of(r.err), expected) << r.err;
    EXPECT_FALSE(changes(sim).empty());
  }
}

// A change the radio refuses ({E16}, {E22}) right after it answered the read of the
// same item leaves programming going but fails the radio, with or without
// --verify; the same answer to the read is the warning of an item the radio's
// software does not hold.
TEST_F(RadioCommands, ARefusedChangeFailsTheRadioAndProgrammingGoesOn) {
  const std::string lacking = "item 12: not held by this radio's software, not programmed";
  const struct {
    std::vector<std::string> sim_options;
    bool verify;
    int status;
    std::vector<std::string> said;  // the messages, after "radioprog: PORT: "
  } cases[] = {
      {{"--change-error", "53=E16"}, false, 1, {lacking, "TC (53): the radio refused the change"}},
      {{"--change-error", "53=E22"}, true, 1, {lacking, "TC (53): the radio refused the change"}},
      {{"--error", "53=E22"},
       true,
       0,
       {lacking, "TC (53): not held by this radio's software, not programmed"}},
  };
  std::string last_change;  // the change that ends a run that went through
  {
    test::Radiosim sim(zeroed_radio());
    ASSERT_EQ(test::radioprog({"program", "--port", sim.device(), sample_file}, password).status,
              0);
    last_change = changes(sim).back();
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sim_options[0] + " " + c.sim_options[1]);
    test::Radiosim sim(zeroed_radio(), c.sim_options);
    std::vector<std::string> args = {"program", "--port", sim.device(), sample_file, "--json"};
    if (c.verify) args.push_back("--verify");
    const test::run_result r = test::radioprog(args, password);
    EXPECT_EQ(r.status, c.status);
    std::vector<std::string> expected;
    for (const std::string& line : c.said)
      expected.push_back("radioprog: " + name_of(sim) + ": " + line);
    EXPECT_EQ(lines_of(r.err), expected) << r.err;
    EXPECT_EQ(changes(sim).back(), last_change);  // programming went on to the end
    const nlohmann::json port = nlohmann::json::parse(r.out)["ports"][0];
    EXPECT_EQ(port["result"], c.status ? "failed" : "ok");
    EXPECT_EQ(port["failed"], c.status);
    EXPECT_EQ(port["notes"].back()["outcome"], c.status ? "refused" : "not_held");
  }
  // The service record says the same, newest first.
  const nlohmann::json runs = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0]["outcome"], "ok");
  EXPECT_EQ(runs[0]["items"]["failed"], 0);
  EXPECT_EQ(runs[1]["outcome"], "failed");
  EXPECT_EQ(runs[1]["items"]["failed"], 1);
  ASSERT_EQ(runs[1]["failed_items"].size(), 1u);
  EXPECT_EQ(runs[1]["failed_items"][0]["item"], "53");
  EXPECT_EQ(runs[1]["items"]["skipped"], runs[0]["items"]["skipped"].get<int>() - 1);
}

// A read in which items fail ends with status 1 and says which; the data file,
// whose unread items would hold default values, is written only on request, and
// holds the radio's values everywhere else: a reply without a value is never
// taken for 0.
TEST_F(RadioCommands, AReadWithUnreadItemsIsIncompleteAndWritesOnlyWithPartial) {
  const struct {
    std::vector<std::string> sim_options;
    std::vector<std::string> said;  // after "radioprog: PORT: ", before the "nothing written"
    int failed;
    // With --partial, the differences from the sample besides the radio's
    // identity: default values.
    std::vector<std::string> kept;
  } cases[] = {
      // The default value is the sample's (the radio's) 1, never the 0 of an
      // empty reply.
      {{"--nul-reply", "48.02"}, {"item 48.02: could not be read"}, 1, {}},
      {{"--error", "2=E05"},
       {"Own Individual Number (2): could not be read"},
       1,
       {"Unit Identities Page: Own Individual Number (2): 200 -> 345"}},
      {{"--drop-byte", "53"},  // a line error
       {"TC (53): could not be read"},
       1,
       {"Network Timeouts Page: TC (53): 60 -> 50"}},
      {{"--error", "2=E05", "--error", "105=E22", "--error", "99=E06"},
       {"Own Individual Number (2): could not be read", "item 99: could not be read",
        "Call Queue size (105): not held by this radio's software"},
       2,
       {"Unit Identities Page: Own Individual Number (2): 200 -> 345",
        "Unit Identities Page: Call Queue size (105): 1 -> 5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said.front());
    for (const bool partial : {false, true}) {
      test::Radiosim sim(sample_radio, c.sim_options);
      std::vector<std::string> args = {"read", "--port", sim.device(), "-o", "read.dat"};
      if (partial) args.push_back("--partial");
      const test::run_result r = test::radioprog(args, password);
      EXPECT_EQ(r.status, 1);
      const auto rows = summary_rows(r.out);
      ASSERT_EQ(rows.size(), 1u) << r.out;
      EXPECT_EQ(rows[0][4], std::to_string(c.failed)) << r.out;
      EXPECT_EQ(rows[0].back(), "incomplete");
      std::vector<std::string> said = lines_of(r.err);
      for (std::string& line : said) line = line.substr(line.find(": ", 11) + 2);
      if (!partial) {
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said.back().rfind("nothing written to ", 0), 0u) << said.back();
        said.pop_back();
      }
      EXPECT_EQ(said, c.said);
      EXPECT_EQ(access("read.dat", F_OK) == 0, partial);
      if (partial) {
        // The radio's identity differs from the sample's as in any read.
        std::set<std::string> expected = {"Unit Identities Page: Model Code: 2 -> 0",
                                          "Unit Identities Page: Serial Number: 4711 -> 0"};
        expected.insert(c.kept.begin(), c.kept.end());
        const std::vector<std::string> differences =
            lines_of(test::radioprog({"diff", "read.dat", sample_file}).out);
        EXPECT_EQ(std::set<std::string>(differences.begin(), differences.end()), expected);
        std::remove("read.dat");
      }
    }
  }
}

// What the programming runs say of their items, and the table's columns: the
// type of a radio that never answered is unknown, and a long port name keeps the
// columns in line.
TEST_F(RadioCommands, ProgrammingSaysItsItemsAndTheTableKeepsItsColumns) {
  RadioMemory earlier = test::memory_of(zeroed_radio());
  earlier.software_version = 91;
  const std::string dir = std::filesystem::current_path();
  test::Radiosim older(memory_text(earlier), {"--link", dir + "/a-radio-on-a-long-port-name"}),
      failing(zeroed_radio(), {"--change-error", "99=E05"}), busy(zeroed_radio());
  const int held = open(busy.device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  const test::run_result r =
      test::radioprog({"program", "--port", dir + "/a-radio-on-a-long-port-name", "--port",
                       failing.device(), "--port", busy.device(), sample_file},
                      password);
  close(held);
  EXPECT_EQ(r.status, 1);

  // The earlier software holds no call type: each preset with another than SC
  // is named.
  data_set sample;
  ASSERT_EQ(load_data_file(sample, sample_file, 104).at, load_outcome::loaded);
  std::vector<std::string> left_out;
  for (int k = 0; k < unit2_field::call_types.count; ++k)
    if (std::string(reinterpret_cast<const char*>(
            &sample.unit2[0][unit2_field::call_types.entry(k)])) != "SC") {
      char line[256];
      std::snprintf(line, sizeof line,
                    "radioprog: %s/a-radio-on-a-long-port-name: Preset Number %d (10.%02d): "
                    "sent without its call type, which this radio's software does not hold",
                    dir.c_str(), k, k + 1);
      left_out.push_back(line);
    }
  ASSERT_FALSE(left_out.empty());
  std::vector<std::string> said_of_older;
  for (const std::string& line : lines_of(r.err))
    if (line.find("Preset Number") != std::string::npos) said_of_older.push_back(line);
  EXPECT_EQ(said_of_older, left_out) << r.err;
  EXPECT_NE(
      r.err.find("radioprog: " + name_of(failing) + ": Programming was unsuccessful for item 99\n"),
      std::string::npos)
      << r.err;

  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 4u) << r.out;
  const std::size_t type_col = lines[0].find("radio type"), result_col = lines[0].find("result");
  const std::vector<std::vector<std::string>> expected = {
      {dir + "/a-radio-on-a-long-port-name", "13", std::to_string(left_out.size() + 1), "0", "ok"},
      {name_of(failing), "13", "0", "1", "failed"},
      {name_of(busy), "unknown", "0", "0", "failed"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::vector<std::string> row = summary_rows(r.out)[i];
    ASSERT_EQ(row.size(), 6u) << lines[i + 1];
    EXPECT_EQ((std::vector<std::string>{row[0], row[1], row[3], row[4], row[5]}), expected[i]);
    // After the port's name, which may be a pseudo-terminal's number such as 13.
    EXPECT_EQ(lines[i + 1].find(row[1], row[0].size()), type_col) << r.out;
    EXPECT_EQ(lines[i + 1].rfind(row[5]), result_col) << r.out;
  }
}

TEST_F(RadioCommands, CheckListsWhatTheProgrammingRunsCheckFailsAndNothingIsSent) {
  // The radio's type stored, as the programming run stores what the radio says.
  test::write_data_file("default.dat",
                        [](data_set& set) { put_i16(&set.unit[0][unit_field::radio_type], 13); });
  const test::run_result checked = test::radioprog({"check", "default.dat"});
  EXPECT_EQ(checked.status, 1);
  // The default hunt channels have a type and no channel: the pages refuse the
  // first for its channel and every later one for its type, and no channel counts.
  std::vector<std::string> expected = {
      "Network Hunt Page: Number of Hunt Channels Programmed (22): (blank): at least one normal "
      "hunt channel must be programmed",
      "Normal Hunt Page: Normal Hunt Channel 1 : (21.01): C: must be a channel of the network, 1 "
      "to 503"};
  for (int k = 2; k <= 32; ++k) {
    char line[120];
    std::snprintf(
        line, sizeof line,
        "Normal Hunt Page: Normal Hunt Channel %-2d: (21.%02d): C: a type needs a channel "
        "number on the entry before",
        k, k);
    expected.push_back(line);
  }
  const std::vector<std::string> listed = lines_of(checked.out);
  EXPECT_EQ(listed, expected);
  // --explain puts the field's help under its line.
  const std::vector<std::string> explained =
      lines_of(test::radioprog({"check", "--explain", "default.dat"}).out);
  ASSERT_GE(explained.size(), 3u);
  EXPECT_EQ(explained[1], expected[1]);
  EXPECT_EQ(explained[2], "    Enter a channel number between  1 and 503");

  test::Radiosim sim(zeroed_radio());
  const test::run_result programmed =
      test::radioprog({"program", "--port", sim.device(), "default.dat"}, password);
  EXPECT_EQ(programmed.status, 1);
  // The programming run lists the same lines under the port's name.
  const std::string head = "radioprog: " + name_of(sim) + ": ";
  std::vector<std::string> failed;
  for (const std::string& line : lines_of(programmed.err))
    if (line.starts_with(head) && line.find(" Page: ") != std::string::npos)
      failed.push_back(line.substr(head.size()));
  EXPECT_EQ(failed, listed);
  EXPECT_NE(programmed.err.find("nothing was programmed"), std::string::npos);
  EXPECT_TRUE(changes(sim).empty()) << sim.log();
  // The table counts them as failed, and its service record has them, by code.
  const auto rows = summary_rows(programmed.out);
  ASSERT_EQ(rows.size(), 1u) << programmed.out;
  EXPECT_EQ(rows[0][4], std::to_string(expected.size())) << programmed.out;
  const nlohmann::json runs = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]["outcome"], "failed");
  EXPECT_EQ(runs[0]["items"]["failed"], expected.size());
  ASSERT_EQ(runs[0]["failed_items"].size(), expected.size());
  EXPECT_EQ(runs[0]["failed_items"][0],
            nlohmann::json::parse(
                R"({"item": "22", "name": "Number of Hunt Channels Programmed", "result": 0})"));
  EXPECT_EQ(runs[0]["failed_items"][32]["item"], "21.32");
  EXPECT_EQ(test::radioprog({"check", sample_file}).status, 0);
}

TEST_F(RadioCommands, SeveralPortsGiveARowEachAndTheWorstStatus) {
  test::Radiosim healthy(zeroed_radio()), also(zeroed_radio()),
      ignoring(zeroed_radio(), {"--ignore-change", "53"});
  const test::run_result r =
      test::radioprog({"program", "--port", healthy.device(), "--port", ignoring.device(), "--port",
                       also.device(), sample_file, "--verify"},
                      password);
  EXPECT_EQ(r.status, 1) << r.err;
  const auto rows = summary_rows(r.out);
  ASSERT_EQ(rows.size(), 3u) << r.out;
  EXPECT_EQ(rows[0].front(), name_of(healthy));
  EXPECT_EQ(rows[0].back(), "ok");
  EXPECT_EQ(rows[1].front(), name_of(ignoring));
  EXPECT_EQ(rows[1].back(), "failed");
  EXPECT_EQ(rows[2].back(), "ok");
  EXPECT_NE(r.err.find("radioprog: " + name_of(ignoring) + ": differs after programming"),
            std::string::npos)
      << r.err;

  const test::run_result read = test::radioprog(
      {"read", "--port", healthy.device(), "--port", also.device(), "-o", "radio-%p.dat"},
      password);
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(summary_rows(read.out).size(), 2u);
  for (const test::Radiosim* sim : {&healthy, &also})
    EXPECT_EQ(test::radioprog({"diff", "radio-" + file_name_of(*sim) + ".dat", sample_file}).status, 1);
  // The ports' runs went on at once and each is in the service record.
  const nlohmann::json runs = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
  EXPECT_EQ(runs.size(), 5u) << r.err << read.err;
}

TEST_F(RadioCommands, EachFaultIsOneClearLine) {
  test::Radiosim sim(zeroed_radio());
  const int held = open(sim.device().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  std::ofstream("bad.dat") << "not a data file";
  const std::string port = sim.device();
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string err;
    bool busy;  // with the port held by another program
  } cases[] = {
      {{"read", "--port", port, "-o", "x.dat"}, "wrong\n", 1, "radioprog: wrong password\n", false},
      {{"program", "--port", port, "missing.dat"}, password, 2, "cannot open missing.dat", false},
      {{"program", "--port", port, "bad.dat"}, password, 2, "bad.dat is cut short", false},
      {{"check", "missing.dat"}, "", 2, "cannot open missing.dat", false},
      {{"read", "--port", "com3", "-o", "x.dat"}, password, 2, "no port \"com3\"", false},
      {{"read", "--port", port, "--port", "com1", "-o", "x.dat"}, password, 2, "%p", false},
      {{"read", "--port", port, "--port", "com1", "-o", "-"}, password, 2, "takes one port", false},
      {{"read", "--port", port, "-o", "x.dat", "--password-fd", "9"},
       password,
       2,
       "radioprog: --password-fd 9: not an open file descriptor\n",
       false},
      // In the command line's words: no "reset PC".
      {{"read", "--port", port, "-o", "x.dat"},
       password,
       1,
       ": cannot open the port: " + port + ": busy, held by another program\n",
       true},
      {{"--config", "none.conf", "program", "--port", port, "default.dat"},
       password,
       1,
       "none.conf: cannot be read: No such file or directory",
       false},
      // The file a read is to write is checked before the radio is called.
      {{"read", "--port", port, "-o", "/nonexistent/dir/x.dat"},
       password,
       1,
       "cannot write /nonexistent/dir/x.dat: cannot make a file in /nonexistent/dir/: No such "
       "file or directory",
       false},
      {{"read", "--port", port, "-o", "/proc/version"}, password, 1, "in /proc/: ", false},
      {{"read", "--port", port, "-o", "/dev/null"}, password, 1, "not a regular file", false},
      {{"read", "--port", port, "-o", "/tmp"}, password, 1, "/tmp: Is a directory", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.err);
    if (c.busy) {
      ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    }
    const test::run_result r = test::radioprog(c.args, c.input);
    if (c.busy) flock(held, LOCK_UN);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(lines_of(r.err).size(), 1u) << r.err;
  }
  close(held);
  EXPECT_EQ(sim.log(), "");  // no command reached the radio
  EXPECT_FALSE(test::read_text("x.dat").size());
}

// Ctrl-C in the middle of a read: the run stops, the port is free again, and no
// data file, whole or partial, is left.
// An interrupted run ends as "stopped", in the table and in its record alike,
// with the same counts; the port is freed and a read writes no file.
TEST_F(RadioCommands, AnInterruptedReadLeavesNoFileAndFreesThePort) {
  std::ofstream("password.in") << password;
  const std::vector<std::string> commands[] = {{"read", "-o", "read.dat"}, {"program", sample_file}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    test::Radiosim sim(sample_radio, {}, false);  // at the line's pace
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "password.in", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "run.err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 1, "run.out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> words = {RP_BUILD_DIR "/radioprog", command[0], "--port",
                                      sim.device()};
    words.insert(words.end(), command.begin() + 1, command.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    // Well into the run: the radio has answered a few items.
    for (int i = 0; i < 200 && lines_of(sim.log()).size() < 10; ++i) usleep(20000);
    ASSERT_GE(lines_of(sim.log()).size(), 10u) << test::read_text("run.err");
    kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
    EXPECT_TRUE(test::port_released(sim.device()));
    EXPECT_EQ(access("read.dat", F_OK), -1);
    EXPECT_TRUE(std::filesystem::is_empty(runtime));
    const auto rows = summary_rows(test::read_text("run.out"));
    ASSERT_EQ(rows.size(), 1u) << test::read_text("run.out");
    ASSERT_EQ(rows[0].size(), 6u);
    EXPECT_EQ(rows[0][5], "stopped");
    const nlohmann::json kept = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept[0]["outcome"], "stopped");
    EXPECT_GT(kept[0]["items"]["exchanged"], 0);
    EXPECT_EQ(std::to_string(kept[0]["items"]["exchanged"].get<int>()), rows[0][2]);
    EXPECT_EQ(std::to_string(kept[0]["items"]["failed"].get<int>()), rows[0][4]);
  }
}

// A data file through a pipe: read -o - writes it on standard output (the
// summary then on standard error), program - takes it from standard input, and
// the password comes from --password-fd, or else from the terminal.
TEST_F(RadioCommands, DataThroughPipesAndThePasswordFromADescriptor) {
  test::Radiosim sim(sample_radio);
  std::ofstream("password.txt") << password;
  ASSERT_EQ(test::radioprog({"read", "--port", sim.device(), "-o", "read.dat"}, password).status,
            0);
  const std::string radioprog = RP_BUILD_DIR "/radioprog";
  const test::run_result read = test::run_program(
      "sh", {"-c", "exec \"$0\" read --port \"$1\" -o - --password-fd 3 3<password.txt", radioprog,
             sim.device()});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, test::read_text("read.dat"));
  EXPECT_EQ(summary_rows(read.err).back().back(), "ok") << read.err;

  test::Radiosim blank(zeroed_radio());
  const test::run_result programmed =
      test::run_program("sh",
                        {"-c", "exec \"$0\" program --port \"$1\" - --password-fd 3 3<password.txt",
                         radioprog, blank.device()},
                        test::read_text(sample_file));
  EXPECT_EQ(programmed.status, 0) << programmed.err;
  EXPECT_EQ(summary_rows(programmed.out).back().back(), "ok") << programmed.out;
  EXPECT_FALSE(changes(blank).empty());

  // Without a terminal (a session of its own) and without --password-fd there is
  // nowhere to ask: nothing is sent.
  test::Radiosim untouched(zeroed_radio());
  const test::run_result refused =
      test::run_program("setsid", {radioprog, "program", "--port", untouched.device(), "-"},
                        test::read_text(sample_file));
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("no terminal for the password"), std::string::npos) << refused.err;
  EXPECT_TRUE(changes(untouched).empty());
}

// --json gives the summary from the runs' outcomes: the same counts as the
// table, and each item that failed, that the radio does not hold, or that it
// holds otherwise after programming.
TEST_F(RadioCommands, TheJsonSummaryGivesEachPortsOutcomeAndItsItems) {
  using nlohmann::json;
  test::Radiosim sim(sample_radio, {"--drop-byte", "54", "--error", "53=E22"});
  const std::vector<std::string> read = {"read", "--port", sim.device(), "-o", "x.dat"};
  const test::run_result table = test::radioprog(read, password);
  EXPECT_EQ(summary_rows(table.out).back(),
            (std::vector<std::string>{name_of(sim), "13", "149", "1", "1", "incomplete"}));
  std::vector<std::string> as_json = read;
  as_json.push_back("--json");
  const test::run_result r = test::radioprog(as_json, password);
  EXPECT_EQ(r.status, 1);
  const json doc = json::parse(r.out);
  ASSERT_EQ(doc["ports"].size(), 1u) << r.out;
  EXPECT_EQ(doc["ports"][0], json::parse(R"({"port": ")" + name_of(sim) + R"(", "device": ")" +
                                         sim.device() + R"(", "radio_type": 13, "items": 149,
      "warnings": 1, "failed": 1, "result": "incomplete", "status": 1, "notes": [
      {"item": "53", "name": "TC", "outcome": "not_held"},
      {"item": "54", "name": "TD", "outcome": "failed"}]})"));

  test::Radiosim blank(zeroed_radio());
  const test::run_result programmed =
      test::radioprog({"program", "--port", blank.device(), sample_file, "--json"}, password);
  EXPECT_EQ(programmed.status, 0) << programmed.err;
  const json run = json::parse(programmed.out)["ports"][0];
  EXPECT_EQ(run["result"], "ok");
  EXPECT_EQ(run["status"], 0);
  // Each item counted is named, here a value this radio does not hold.
  EXPECT_EQ(run["notes"].size(),
            run["warnings"].get<std::size_t>() + run["failed"].get<std::size_t>());
  EXPECT_GT(run["warnings"].get<int>(), 0);
  EXPECT_GT(run["items"].get<int>(), 100);

  // A difference found by --verify: the values as the page shows them, and the
  // numbers beside; null where the page cannot show them.
  test::Radiosim keeping(zeroed_radio(), {"--ignore-change", "2", "--ignore-change", "10.02"});
  const test::run_result verified = test::radioprog(
      {"program", "--port", keeping.device(), sample_file, "--verify", "--json"}, password);
  EXPECT_EQ(verified.status, 1) << verified.err;
  const json verified_doc = json::parse(verified.out);
  json differences = json::array();
  for (const json& note : verified_doc["ports"][0]["notes"])
    if (note["outcome"] == "differs") differences.push_back(note);
  EXPECT_EQ(differences, json::parse(R"([
      {"item": "2", "name": "Own Individual Number", "outcome": "differs", "sent": "345",
       "read_back": null, "sent_values": [147], "read_back_values": [0]},
      {"item": "10.02", "name": "Preset Number 1", "outcome": "differs", "sent": "ED 5 1234",
       "read_back": "SC", "sent_values": [5, 1, 1234], "read_back_values": [0, 0, 0]}])"))
      << verified.out;
}

TEST_F(RadioCommands, APortAndAFileRelativeToTheCurrentFolderAreFound) {
  test::Radiosim sim(sample_radio);
  std::filesystem::create_symlink(sim.device(), "radio");
  const test::run_result r =
      test::radioprog({"read", "--port", "./radio", "-o", "read.dat"}, password);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::radioprog({"diff", "read.dat", sample_file}).status, 1);  // a whole file
}

// The settings file --config names gives the ports, relative to its own folder.
TEST_F(RadioCommands, APortOfTheSettingsIsTakenFromTheirFolder) {
  test::Radiosim sim(sample_radio);
  std::filesystem::create_directory("bench");
  std::filesystem::create_symlink(sim.device(), "bench/radio");
  test::write_settings("", "radio");
  std::filesystem::rename("radioprog.conf", "bench/radioprog.conf");
  const test::run_result r = test::radioprog(
      {"--config", "bench/radioprog.conf", "read", "--port", "com1", "-o", "read.dat"}, password);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::radioprog({"diff", "read.dat", sample_file}).status, 1);  // a whole file
}

// read -o in a sticky folder such as /tmp goes through no link another user made.
TEST_F(RadioCommands, ReadWritesThroughNoStrangersLinkInASharedFolder) {
  SKIP_UNLESS_ROOT();
  const std::string shared = test::sticky_folder();
  std::ofstream("secret") << "root's own";
  ASSERT_EQ(test::as_nobody("ln -s ../secret " + shared + "/radio.dat"), 0);
  test::Radiosim sim(sample_radio);
  const test::run_result r =
      test::radioprog({"read", "--port", sim.device(), "-o", "shared/radio.dat"}, password);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write shared/radio.dat: another user's link in a shared sticky "
                       "folder"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(test::read_text("secret"), "root's own");
}

// As root, with XDG_DATA_HOME in a sticky folder where nobody has put a link to
// a folder of root's: the service record is not made through it.
TEST_F(RadioCommands, TheServiceRecordGoesThroughNoStrangersLinkInXdgDataHome) {
  SKIP_UNLESS_ROOT();
  const std::string shared = test::sticky_folder();
  std::filesystem::create_directory("private");
  chmod("private", 0700);
  ASSERT_EQ(test::as_nobody("ln -s ../private " + shared + "/xdg"), 0);
  setenv("XDG_DATA_HOME", (shared + "/xdg").c_str(), 1);
  const test::run_result r = test::radioprog({"history"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "radioprog: cannot open the service record: " + shared +
                       "/xdg/radioprog: not used, since another user could reach the service "
                       "record: " +
                       shared + "/xdg: another user's link in a shared sticky folder\n");
  EXPECT_TRUE(std::filesystem::is_empty("private"));
}

// An escape sequence in each kind of text from outside reaches the terminal only
// masked, on standard error and standard output alike.
TEST_F(RadioCommands, TextFromOutsideReachesTheTerminalMasked) {
  // A sequence that clears the screen, then one with the C1 control that
  // introduces a sequence (a CSV file may not hold the ESC of the first).
  const std::string escape =
                        "\x1b[2J\xc2\x9b"
                        "2J",
                    c1 = "\xc2\x9b"
                         "2J";
  std::ofstream("rows.csv") << "port,2\n/dev/null," << c1 << "\n";
  std::ofstream("ports.csv") << "port\n/dev/" << c1 << "\n";
  std::ofstream("value.json") << R"({"format": 1, "pages": [{"title": "Unit Identities Page",
      "items": [{"name": "Own Individual Number", "item": "2", "values": ["\u001b[2J\u009b2J"]}]}]})";
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* shown;
  } cases[] = {
      {"a file's name", {"show", "x" + escape + ".dat"}, "x?[2J??2J.dat"},
      {"a port's name", {"read", "--port", "/dev/" + escape, "-o", "x.dat"}, "/dev/?[2J??2J"},
      {"a field of a CSV file", {"program", "--each", "rows.csv", sample_file}, ": ??2J: "},
      // In the messages and in the table on standard output.
      {"a port of a CSV file", {"program", "--each", "ports.csv", sample_file}, "/dev/??2J"},
      {"a value of a JSON file", {"import", "value.json", "-o", "x.dat"}, ": ?[2J??2J: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::run_result r = test::radioprog(c.args, password);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
    for (const std::string& text : {r.out, r.err}) {
      EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
      EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos) << text;
    }
  }
  // The service record keeps the CSV's port as it was; history lists it masked,
  // and its JSON escapes the control, which JSON's reader gives back.
  const test::run_result listed = test::radioprog({"history"});
  const test::run_result json = test::radioprog({"history", "--json"});
  EXPECT_NE(listed.out.find(" ??2J "), std::string::npos) << listed.out;
  EXPECT_NE(json.out.find("\\u009b2J"), std::string::npos) << json.out;
  for (const std::string& text : {listed.out, json.out})
    EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos) << text;
  EXPECT_EQ(nlohmann::json::parse(json.out).at(0).at("port"), c1);
}

// Every run goes into the service record: a read, a program with verify, one
// whose verify fails, read back newest first through history, and the image of
// a run written back as the data file it was.
TEST_F(RadioCommands, EveryRunIsInTheServiceRecordAndHistoryGivesItBack) {
  test::Radiosim sim(sample_radio);
  ASSERT_EQ(test::radioprog({"read", "--port", sim.device(), "-o", "read.dat"}, password).status,
            0);
  EXPECT_EQ(test::radioprog({"program", "--port", sim.device(), sample_file, "--verify"}, password)
                .status,
            0);
  test::Radiosim ignoring(zeroed_radio(), {"--ignore-change", "53"});
  EXPECT_EQ(
      test::radioprog({"program", "--port", ignoring.device(), sample_file, "--verify"}, password)
          .status,
      1);

  const test::run_result listed = test::radioprog({"history", "--json"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const nlohmann::json runs = nlohmann::json::parse(listed.out);
  ASSERT_EQ(runs.size(), 3u) << listed.out;
  const struct {
    const char* kind;
    std::string port;
    const char* verify;
    const char* outcome;
  } expected[] = {{"program", file_name_of(ignoring), "failed", "failed"},
                  {"program", file_name_of(sim), "passed", "ok"},
                  {"read", file_name_of(sim), "", "ok"}};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(runs[k]["kind"], expected[k].kind);
    EXPECT_EQ(runs[k]["port"], expected[k].port);
    EXPECT_EQ(runs[k]["verify"], expected[k].verify);
    EXPECT_EQ(runs[k]["outcome"], expected[k].outcome);
    EXPECT_EQ(runs[k]["access_level"], "low");
    EXPECT_EQ(runs[k]["radio_type"], 13);
  }
  // The radio's identity as the run read it before its first change.
  EXPECT_EQ(runs[1]["serial"], 4711);
  EXPECT_EQ(runs[1]["manufacturer"], 4);
  EXPECT_EQ(runs[0]["serial"], 0);
  // The change the radio ignored is the failed verify's failed item.
  ASSERT_EQ(runs[0]["failed_items"].size(), 1u) << runs[0].dump();
  EXPECT_EQ(runs[0]["failed_items"][0]["item"], "53");
  EXPECT_TRUE(runs[1]["failed_items"].empty()) << runs[1].dump();
  // The radio as read, and the image read, by its fingerprint and whole.
  EXPECT_EQ(runs[2]["serial"], 4711);
  EXPECT_EQ(runs[2]["manufacturer"], 4);
  EXPECT_EQ(runs[2]["ident"], 345);
  EXPECT_EQ(runs[2]["items"]["read"], 149);
  const std::string id = std::to_string(runs[2]["id"].get<int>());
  ASSERT_EQ(test::radioprog({"history", "--image", id, "-o", "back.dat"}).status, 0);
  EXPECT_EQ(test::read_text("back.dat"), test::read_text("read.dat"));
  EXPECT_EQ(test::radioprog({"history", "--image", id, "-o", "-"}).out,
            test::read_text("read.dat"));
  // Filters: the serial number read, and the port.
  const nlohmann::json by_serial =
      nlohmann::json::parse(test::radioprog({"history", "--json", "--serial", "4711"}).out);
  ASSERT_EQ(by_serial.size(), 2u) << by_serial.dump();
  EXPECT_EQ(by_serial[0]["kind"], "program");
  EXPECT_EQ(by_serial[1]["kind"], "read");
  const nlohmann::json by_port = nlohmann::json::parse(
      test::radioprog({"history", "--json", "--port", file_name_of(ignoring)}).out);
  EXPECT_EQ(by_port.size(), 1u);
  EXPECT_EQ(test::radioprog({"history", "--json", "--port", ignoring.device()}).out,
            test::radioprog({"history", "--json", "--port", file_name_of(ignoring)}).out);
  for (const char* since : {"yesterday", "2027-13-45", "2027-02-29"})
    EXPECT_EQ(test::radioprog({"history", "--since", since}).status, 2) << since;
  // A failed run, with the item that failed by its code.
  test::Radiosim erring(sample_radio, {"--error", "2=E05"});
  EXPECT_EQ(
      test::radioprog({"read", "--port", erring.device(), "-o", "erring.dat"}, password).status, 1);
  const nlohmann::json failed =
      nlohmann::json::parse(test::radioprog({"history", "--json", "--port", file_name_of(erring)}).out);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["outcome"], "incomplete");  // as the table says it
  EXPECT_EQ(failed[0]["items"]["failed"], 1);
  EXPECT_EQ(failed[0]["failed_items"],
            nlohmann::json::parse(  // the radio's error reply, LINK_RADIO_ERROR
                R"([{"item": "2", "name": "Own Individual Number", "result": -106}])"));
  const std::string read_image = test::read_text("read.dat");
  EXPECT_EQ(runs[2]["image_sha256"],
            journal::sha256_hex(
                {reinterpret_cast<const uint8_t*>(read_image.data()), read_image.size()}));

  // The settings name another database, relative to their file, or none.
  std::ofstream("radioprog.conf", std::ios::app) << "\n[journal]\npath = runs.db\n";
  ASSERT_EQ(test::radioprog({"read", "--port", sim.device(), "-o", "read.dat"}, password).status,
            0);
  EXPECT_EQ(nlohmann::json::parse(test::radioprog({"history", "--json"}).out).size(), 1u);
  EXPECT_TRUE(std::filesystem::exists("runs.db"));
  // A record that cannot be written is a warning; the run's result stays.
  test::write_settings();
  std::ofstream("radioprog.conf", std::ios::app) << "\n[journal]\npath = read.dat/runs.db\n";
  const test::run_result unrecorded =
      test::radioprog({"read", "--port", sim.device(), "-o", "other.dat"}, password);
  EXPECT_EQ(unrecorded.status, 0);
  EXPECT_NE(unrecorded.err.find("warning: the run is not in the service record"), std::string::npos)
      << unrecorded.err;
  test::write_settings();
  std::ofstream("radioprog.conf", std::ios::app) << "\n[journal]\npath = off\n";
  ASSERT_EQ(test::radioprog({"read", "--port", sim.device(), "-o", "read.dat"}, password).status,
            0);
  const test::run_result off = test::radioprog({"history"});
  EXPECT_EQ(off.status, 1);
  EXPECT_NE(off.err.find("off"), std::string::npos) << off.err;
}

// A run whose record the database cannot take within the busy timeout (another
// holds it locked) leaves it in the spool beside it, a private file, and says so;
// history then adds it, and finds it by the serial number the run read.
TEST_F(RadioCommands, ARecordTheLockedDatabaseCannotTakeWaitsInTheSpool) {
  test::Radiosim sim(sample_radio);
  const std::string db = journal::default_path(), spool = journal::spool_path(db);
  ASSERT_EQ(test::radioprog({"history"}).status, 0);  // the database, made
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const test::run_result r =
      test::radioprog({"program", "--port", sim.device(), sample_file, "--verify"}, password);
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("the run's record waits in " + spool + " until the next run or history"),
            std::string::npos)
      << r.err;
  struct stat st {};
  ASSERT_EQ(lstat(spool.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const test::run_result listed = test::radioprog({"history", "--json", "--serial", "4711"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const nlohmann::json runs = nlohmann::json::parse(listed.out);
  ASSERT_EQ(runs.size(), 1u) << listed.out;
  EXPECT_EQ(runs[0]["kind"], "program");
  EXPECT_EQ(runs[0]["verify"], "passed");
  std::string error;
  const auto waiting = journal::service_record::open(spool, error);
  ASSERT_TRUE(waiting) << error;
  EXPECT_TRUE(waiting->history({}, error)->empty());
}

// Eight ports read at once each add their record, none lost or kept waiting past
// the busy timeout, and history tells them apart.
TEST_F(RadioCommands, EightPortsAtOnceEachAddTheirRecord) {
  std::vector<std::unique_ptr<test::Radiosim>> sims;
  std::vector<std::string> args = {"read", "-o", "radio-%p.dat"};
  for (int i = 0; i < 8; ++i) {
    sims.push_back(std::make_unique<test::Radiosim>(sample_radio));
    args.insert(args.end(), {"--port", sims.back()->device()});
  }
  const test::run_result r = test::radioprog(args, password);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("service record"), std::string::npos) << r.err;
  const nlohmann::json runs = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
  ASSERT_EQ(runs.size(), 8u);
  std::set<std::string> ports;
  for (const nlohmann::json& run : runs) {
    EXPECT_EQ(run["outcome"], "ok");
    EXPECT_EQ(run["items"]["read"], 149);
    ports.insert(run["port"].get<std::string>());
  }
  EXPECT_EQ(ports.size(), 8u);
  for (const auto& sim : sims) {
    const nlohmann::json one =
        nlohmann::json::parse(test::radioprog({"history", "--json", "--port", file_name_of(*sim)}).out);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["device"], sim->device());
  }
}

// Every programming run reads the radio's identity once, before its first change
// (a read-back reads it no second time), and records it; its items are the items
// it exchanged, whatever the options, in the table and in the record alike.
TEST_F(RadioCommands, EveryProgrammingRunReadsTheIdentityOnceAndCountsItsItemsOneWay) {
  const std::vector<std::string> choices[] = {
      {}, {"--verify"}, {"--only-changed"}, {"--verify", "--only-changed"}};
  for (const std::vector<std::string>& options : choices) {
    SCOPED_TRACE(testing::PrintToString(options));
    test::Radiosim sim(zeroed_radio());
    std::vector<std::string> args = {"program", "--port", sim.device(), sample_file};
    args.insert(args.end(), options.begin(), options.end());
    const test::run_result r = test::radioprog(args, password);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> log = lines_of(sim.log());
    std::vector<std::size_t> identity_reads;
    for (std::size_t k = 0; k < log.size(); ++k)
      if (log[k].starts_with("43d -> ")) identity_reads.push_back(k);
    const auto first_change = std::find_if(log.begin(), log.end(), [](const std::string& line) {
      return line.find("c -> ") != std::string::npos;
    });
    ASSERT_EQ(identity_reads.size(), 1u) << sim.log();
    EXPECT_LT(identity_reads[0], static_cast<std::size_t>(first_change - log.begin()));
    const auto rows = summary_rows(r.out);
    ASSERT_EQ(rows.size(), 1u) << r.out;
    EXPECT_EQ(rows[0][2], "150") << r.out;  // 149 programmed, item 12 not held
    const nlohmann::json kept = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
    ASSERT_FALSE(kept.empty());  // newest first
    EXPECT_EQ(kept[0]["serial"], 0);
    EXPECT_EQ(kept[0]["items"]["exchanged"], 150);
    EXPECT_EQ(kept[0]["items"]["skipped"], 1);
  }
}

// --only-changed reads each item as always and sends its change only when the
// radio does not hold the values already; verify still catches an ignored change.
TEST_F(RadioCommands, OnlyChangedSendsNoChangeToARadioThatHoldsTheDataSet) {
  test::Radiosim holding(sample_radio), blank(zeroed_radio()), plain(zeroed_radio()),
      ignoring(zeroed_radio(), {"--ignore-change", "53"});
  const auto program = [](const test::Radiosim& sim, bool only_changed) {
    std::vector<std::string> args = {"program", "--port", sim.device(), sample_file, "--verify"};
    if (only_changed) args.push_back("--only-changed");
    return test::radioprog(args, password);
  };
  const test::run_result held = program(holding, true);
  EXPECT_EQ(held.status, 0) << held.err;
  EXPECT_TRUE(changes(holding).empty()) << holding.log();
  EXPECT_NE(held.err.find(": 0 items changed, 149 already held their values"), std::string::npos)
      << held.err;

  // A radio of zeros is sent every change but those that would set zeros.
  EXPECT_EQ(program(blank, true).status, 0);
  EXPECT_EQ(program(plain, false).status, 0);
  std::vector<std::string> not_zeros;
  for (const std::string& c : changes(plain))
    if (c.find_first_not_of("0 ") < c.find('c')) not_zeros.push_back(c);
  EXPECT_GT(not_zeros.size(), 50u);
  EXPECT_EQ(changes(blank), not_zeros);

  const test::run_result ignored = program(ignoring, true);
  EXPECT_EQ(ignored.status, 1);
  EXPECT_NE(ignored.err.find("differs after programming: Network Timeouts Page: TC (53)"),
            std::string::npos)
      << ignored.err;
  const nlohmann::json runs =
      nlohmann::json::parse(test::radioprog({"history", "--json", "--port", file_name_of(holding)}).out);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]["items"]["changed"], 0);
  EXPECT_EQ(runs[0]["items"]["unchanged"], 149);
}

// program --each: three radios, each with its own individual number, and the
// serial number of one of them checked; a CSV with a bad row programs nothing.
// The CSV of a fleet may come from a pipe; the password then comes from a
// descriptor, and the template cannot be standard input as well.
TEST_F(RadioCommands, AFleetsCsvOnStandardInputTakesThePasswordFromADescriptor) {
  test::Radiosim sim(zeroed_radio());
  std::ofstream("password.txt") << password;
  const std::string radioprog = RP_BUILD_DIR "/radioprog";
  const std::string csv = "port,2\n" + sim.device() + ",346\n";
  const test::run_result r =
      test::run_program("sh",
                        {"-c", "exec \"$0\" program --each - \"$1\" --password-fd 3 3<password.txt",
                         radioprog, sample_file},
                        csv);
  EXPECT_EQ(r.status, 0) << r.err;
  sim.stop();
  EXPECT_EQ(test::memory_of(sim.memory()).items.at("2"), std::vector<int32_t>{148});

  const test::run_result both = test::radioprog({"program", "--each", "-", "-"}, csv);
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("cannot both be standard input"), std::string::npos) << both.err;
}

// The zeroed radio (or another memory) with a serial number of its own (item 43).
std::string numbered_radio(int32_t serial, const std::string& memory = zeroed_radio()) {
  RadioMemory radio = test::memory_of(memory);
  radio.items.at("43")[3] = serial;
  return memory_text(radio);
}

// Writes a radio's memory to a file of the test's folder, for a radiosim's
// further --memory: the file's path.
std::string memory_file(const std::string& name, const std::string& memory) {
  std::ofstream(name) << memory;
  return std::filesystem::current_path() / name;
}

// Waits up to 30 s until the standard error of the program start_program
// started holds text.
bool said(const std::string& text) {
  for (int i = 0; i < 3000; ++i, usleep(10000))
    if (test::read_text("run.err").find(text) != std::string::npos) return true;
  return false;
}

// The individual number a radio holds, once radiosim has saved its memory.
int32_t ident_in(const std::string& memory) { return test::memory_of(memory).items.at("2").at(0); }

TEST_F(RadioCommands, EachRowOfACsvProgramsItsOwnRadio) {
  test::Radiosim a(numbered_radio(1)), b(numbered_radio(2)), c(sample_radio);
  std::ofstream("radios.csv") << "port,2,serial\n"
                              << a.device() << ",346,\n"
                              << b.device() << ",347,\n"
                              << c.device() << ",348,4711\n";
  const test::run_result r =
      test::radioprog({"program", "--each", "radios.csv", sample_file}, password);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(summary_rows(r.out).size(), 3u) << r.out;
  // 346 in fleet 2001 is ident 148.
  const std::pair<test::Radiosim*, int32_t> idents[] = {{&a, 148}, {&b, 149}, {&c, 150}};
  for (const auto& [sim, ident] : idents) {
    sim->stop();
    EXPECT_EQ(ident_in(sim->memory()), ident);
  }

  const struct {
    const char* what;
    std::string row;
    std::vector<std::string> err;
  } refused[] = {
      {"a value its page refuses",
       ",95,",
       {"radioprog: bad.csv:3: Unit Identities Page: Own Individual Number (2): 95: must be 200 to "
        "899 in a fleet of three-digit individual numbers (2 not taken)",
        "bad.csv:3: the row's data set is refused: nothing is programmed"}},
      {"a field too many", ",346,,9", {"bad.csv:3: 4 fields where the header has 3"}},
  };
  for (const auto& f : refused) {
    SCOPED_TRACE(f.what);
    test::Radiosim x(numbered_radio(1)), y(numbered_radio(2));
    std::ofstream("bad.csv") << "port,2,serial\n"
                             << x.device() << ",346,\n"
                             << y.device() << f.row << "\n";
    const test::run_result bad =
        test::radioprog({"program", "--each", "bad.csv", sample_file}, password);
    EXPECT_EQ(bad.status, 1);
    for (const std::string& said_line : f.err)
      EXPECT_NE(bad.err.find(said_line), std::string::npos) << bad.err;
    EXPECT_TRUE(changes(x).empty()) << x.log();
    EXPECT_TRUE(changes(y).empty());
  }
}

// Two rows on one port: the radio of the first, still on the cable, is asked
// again and again but never gets the second row; once it goes and the next one
// comes, that one does.
TEST_F(RadioCommands, ARowWaitsForARadioThatIsNotTheOneBefore) {
  test::Radiosim bench(numbered_radio(1), {"--memory", memory_file("next.json", numbered_radio(2))});
  std::ofstream("one.csv") << "port,2\n" << bench.device() << ",346\n" << bench.device() << ",347\n";
  const pid_t run = test::start_program(RP_BUILD_DIR "/radioprog",
                                        {"program", "--each", "one.csv", sample_file}, password);
  const std::string head = "radioprog: " + bench.device() + ": ";
  EXPECT_TRUE(said(head + "line 2: programmed and verified\n" + head +
                   "line 2 done: connect the radio for line 3\n"));
  EXPECT_TRUE(said(head + "the radio of line 2 is still connected"));
  const std::size_t first_radios = changes(bench).size();
  ASSERT_TRUE(bench.take_off());
  EXPECT_TRUE(said(head + "no radio answers: connect the radio for line 3"));
  EXPECT_EQ(changes(bench).size(), first_radios);
  ASSERT_TRUE(bench.put_next());
  const test::run_result r = test::finish_program(run);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find(head + "line 3: programmed and verified"), std::string::npos) << r.err;
  const auto rows = summary_rows(r.out);
  ASSERT_EQ(rows.size(), 2u) << r.out;
  EXPECT_EQ(rows[1].back(), "ok");
  bench.stop();
  EXPECT_EQ(ident_in(bench.memory()), 148);
  EXPECT_EQ(ident_in(test::read_text("next.json")), 149);
}

// A radio that is not the row's is never touched: one of another serial number,
// one another port programmed in this run (moved to this port's cable), or one
// whose identity cannot be read. The port asks until Ctrl-C, which leaves that
// row and the rows not started stopped, on standard error as in the table.
TEST_F(RadioCommands, ARadioThatIsNotTheRowsGetsNothingUntilCtrlC) {
  test::Radiosim bench(sample_radio), moved_to(sample_radio),
      unknown(sample_radio, {"--error", "43=E05"});
  ASSERT_TRUE(moved_to.take_off());
  std::ofstream("radios.csv") << "port,serial,2\n"
                              << bench.device() << ",4711,346\n"
                              << moved_to.device() << ",,347\n"
                              << bench.device() << ",4713,348\n"
                              << bench.device() << ",,349\n"
                              << unknown.device() << ",,350\n";
  const pid_t run = test::start_program(RP_BUILD_DIR "/radioprog",
                                        {"program", "--each", "radios.csv", sample_file}, password);
  const std::string at_bench = "radioprog: " + bench.device() + ": ",
                    at_other = "radioprog: " + moved_to.device() + ": ";
  EXPECT_TRUE(said(at_other + "no radio answers: connect the radio for line 3"));
  EXPECT_TRUE(said(at_bench + "line 2: programmed and verified"));
  ASSERT_TRUE(moved_to.put_next());  // the radio of line 2, now on the other cable
  EXPECT_TRUE(said(at_other +
                   "the radio with serial number 4711 was programmed already: connect the radio "
                   "for line 3"));
  EXPECT_TRUE(said(at_bench +
                   "the radio's serial number is 4711, the row's 4713: connect the radio for line 4"));
  EXPECT_TRUE(said("radioprog: " + unknown.device() +
                   ": the radio's unit identity (item 43) could not be read: connect the radio "
                   "for line 6"));
  kill(run, SIGINT);
  const test::run_result r = test::finish_program(run);
  EXPECT_EQ(r.status, 128 + SIGINT) << r.err;
  const auto rows = summary_rows(r.out);
  ASSERT_EQ(rows.size(), 5u) << r.out;
  EXPECT_EQ(rows[0].back(), "ok");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::string line = rows[i][1];
    EXPECT_EQ(rows[i].back(), "stopped") << r.out;
    EXPECT_EQ(rows[i][3], "0") << r.out;  // no item exchanged
    EXPECT_NE(r.err.find(": line " + line + ": stopped (0 items exchanged, 0 failed)"),
              std::string::npos)
        << r.err;
  }
  EXPECT_TRUE(changes(moved_to).empty()) << moved_to.log();
  EXPECT_TRUE(changes(unknown).empty()) << unknown.log();
  bench.stop();
  EXPECT_EQ(ident_in(bench.memory()), 148);
  // The record of each row that waited names the radio it saw, and no
  // individual number: nothing gave it the row's.
  const nlohmann::json kept =
      nlohmann::json::parse(test::radioprog({"history", "--json", "--serial", "4711"}).out);
  ASSERT_EQ(kept.size(), 3u) << kept.dump();
  std::multiset<std::string> outcomes;
  for (const nlohmann::json& k : kept) {
    outcomes.insert(k["outcome"]);
    if (k["outcome"] == "ok") {
      EXPECT_EQ(k["ident"], 346);
    } else {
      EXPECT_EQ(k["ident"], nullptr);
      EXPECT_EQ(k["items"]["exchanged"], 0);
    }
  }
  EXPECT_EQ(outcomes, (std::multiset<std::string>{"ok", "stopped", "stopped"}));
}

// A port is the device it opens: two devices of one file name are two ports,
// one device under two names one port, each shown as it was written.
TEST_F(RadioCommands, APortIsTheDeviceItOpens) {
  std::filesystem::create_directories("d1");
  std::filesystem::create_directories("d2");
  const std::string dir = std::filesystem::current_path();
  test::Radiosim a(numbered_radio(1), {"--link", dir + "/d1/tty"}),
      b(numbered_radio(2), {"--link", dir + "/d2/tty"});
  const test::run_result one = test::radioprog(
      {"program", "--port", "d1/tty", "--port", a.device(), "--port", "./d1/tty", sample_file},
      password);
  EXPECT_EQ(one.status, 0) << one.err;
  const auto one_row = summary_rows(one.out);
  ASSERT_EQ(one_row.size(), 1u) << one.out;
  EXPECT_EQ(one_row[0][0], "d1/tty");

  std::ofstream("radios.csv") << "port,2\nd1/tty,346\nd2/tty,347\n";
  const test::run_result fleet =
      test::radioprog({"program", "--each", "radios.csv", sample_file}, password);
  EXPECT_EQ(fleet.status, 0) << fleet.err;
  const auto rows = summary_rows(fleet.out);
  ASSERT_EQ(rows.size(), 2u) << fleet.out;
  EXPECT_EQ(rows[0][0], "d1/tty");
  EXPECT_EQ(rows[1][0], "d2/tty");

  const test::run_result both =
      test::radioprog({"read", "--port", "d1/tty", "--port", "d2/tty", "-o", "radio-%p.dat"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err,
            "radioprog: d1/tty and d2/tty would both write radio-tty.dat: give -o a pattern that "
            "tells them apart\n");
  a.stop();
  b.stop();
  EXPECT_EQ(ident_in(a.memory()), 148);
  EXPECT_EQ(ident_in(b.memory()), 149);
}

// A fleet's CSV as a spreadsheet saves it: a byte-order mark, CR LF, blanks
// around the fields and quotes are taken, an empty cell keeps the template's
// value; a CSV that breaks the form is refused with its line before any radio
// hears a command.
TEST_F(RadioCommands, AFleetsCsvIsTakenAsSpreadsheetsWriteIt) {
  test::Radiosim a(numbered_radio(1)), b(numbered_radio(2));
  std::ofstream("radios.csv") << "\xEF\xBB\xBFport , 2 ,serial\r\n"
                              << " \"" << a.device() << "\" , 346 ,\r\n"
                              << b.device() << ",,\r\n";
  const test::run_result r =
      test::radioprog({"program", "--each", "radios.csv", sample_file}, password);
  EXPECT_EQ(r.status, 0) << r.err;
  // 346 in fleet 2001 is ident 148; the template's 345 is 147.
  const std::pair<test::Radiosim*, int32_t> idents[] = {{&a, 148}, {&b, 147}};
  for (const auto& [sim, ident] : idents) {
    sim->stop();
    EXPECT_EQ(test::memory_of(sim->memory()).items.at("2"), std::vector<int32_t>{ident});
  }

  test::Radiosim idle(zeroed_radio());
  const std::string port = idle.device();
  const struct {
    std::string csv;
    const char* said;
  } refused[] = {
      {"port,2\n", "bad.csv:1: a header and no rows after it"},
      {"port,2,2\n" + port + ",346,347\n", "bad.csv:1: column 3 has the name of column 2, 2"},
      {"port,2\n" + port + ",\"346\n", "bad.csv:2: the quote that opens field 2 is not closed"},
      {"port,2\n" + port + std::string("\0x,346\n", 7), "bad.csv:2: holds a NUL character"},
      {"port;2\n" + port + ";346\n",
       "bad.csv:1: one column, with ';' in it: the columns are separated by commas"},
      {"port,2\n,346\n", "bad.csv:2: no port"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.said);
    std::ofstream("bad.csv", std::ios::binary) << c.csv;
    const test::run_result bad =
        test::radioprog({"program", "--each", "bad.csv", sample_file}, password);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("radioprog: " + std::string(c.said)), std::string::npos) << bad.err;
  }
  EXPECT_EQ(idle.log(), "");  // no command reached the radio
}

// The table of a fleet has a line for each row, in the CSV's order, each with the
// row's own result: rows on one port are not merged, and a failed row fails
// alone.
TEST_F(RadioCommands, EachRowOfAFleetHasItsLineInTheTable) {
  test::Radiosim bench(numbered_radio(1), {"--memory", memory_file("next.json", numbered_radio(2))});
  const std::string missing = std::filesystem::current_path() / "no-such-port";
  std::ofstream("radios.csv") << "port,2\n"
                              << bench.device() << ",346\n"
                              << missing << ",347\n"
                              << bench.device() << ",348\n";
  const std::vector<std::string> expected[] = {
      {bench.device(), "2", "13", "ok"},
      {missing, "3", "unknown", "failed"},
      {bench.device(), "4", "13", "ok"},
  };
  // Once as a table, once as JSON, the next radio put on the bench's cable each
  // time the first row is done.
  const auto fleet_run = [&](std::vector<std::string> args) {
    const pid_t run = test::start_program(RP_BUILD_DIR "/radioprog", args, password);
    EXPECT_TRUE(said("line 2 done: connect the radio for line 4"));
    EXPECT_TRUE(bench.put_next());
    return test::finish_program(run);
  };
  const test::run_result r = fleet_run({"program", "--each", "radios.csv", sample_file});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(lines_of(r.out).at(0).find(" line radio type "), std::string::npos) << r.out;
  const auto rows = summary_rows(r.out);
  ASSERT_EQ(rows.size(), 3u) << r.out;
  EXPECT_NE(r.err.find("radioprog: " + missing + ": line 3: failed"), std::string::npos) << r.err;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_GE(rows[i].size(), 4u) << r.out;
    EXPECT_EQ((std::vector<std::string>{rows[i][0], rows[i][1], rows[i][2], rows[i].back()}),
              expected[i])
        << r.out;
  }

  // The JSON summary has the same rows, each with its line and its own items. The
  // radios come the other way round this time, each to take the number the record
  // gives the other: on purpose.
  const test::run_result j =
      fleet_run({"program", "--each", "radios.csv", sample_file, "--json", "--reassign"});
  EXPECT_EQ(j.status, 1) << j.err;
  const nlohmann::json runs = nlohmann::json::parse(j.out)["ports"];
  ASSERT_EQ(runs.size(), 3u) << j.out;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i]["port"], expected[i][0]);
    EXPECT_EQ(runs[i]["line"], i + 2);
    EXPECT_EQ(runs[i]["result"], expected[i][3]);
    // The sample radio's software lacks item 12: a note of each row that ran.
    EXPECT_EQ(runs[i]["notes"].size(), expected[i][3] == "ok" ? 1u : 0u) << j.out;
  }
  bench.stop();
  EXPECT_EQ(ident_in(bench.memory()), 150);
  EXPECT_EQ(ident_in(test::read_text("next.json")), 148);
}

}  // namespace radio_commands_tests
