// The reading and programming runs through the radio frame on the headless
// screen, against radiosim.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/default_data.h"
#include "data/records.h"
#include "files/datafile.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "link/message_log.h"
#include "link/protocol.h"
#include "link/serial.h"
#include "pages/catalogue.h"
#include "radio/frame.h"
#include "radio/items.h"
#include "radio/program_run.h"
#include "radio/read_run.h"
#include "tests/support/fake_clock.h"
#include "tests/support/quiet_view.h"
#include "tests/support/radiosim.h"
#include "tests/support/screen.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace runs_tests {

using kit::screen_has;
using test::memory_of;
using test::quiet_view;
using test::zeroed_radio;

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string sample_radio = test::sample_radio_text();

// Loads the sample data file into the screen copy.
void load_sample(data_set& set) {
  ASSERT_EQ(load_data_file(set, RP_SOURCE_DIR "/tools/sample.dat", 104).at, load_outcome::loaded);
}

// The screen copy of the five records.
struct records {
  std::array<uint8_t, unit_size> u;
  std::array<uint8_t, unit2_size> u2;
  std::array<uint8_t, fleet_size> f;
  std::array<uint8_t, netwk_size> n;
  std::array<uint8_t, netwk2_size> n2;
};
records snapshot(const data_set& set) {
  records r;
  std::memcpy(r.u.data(), set.unit[0], unit_size);
  std::memcpy(r.u2.data(), set.unit2[0], unit2_size);
  std::memcpy(r.f.data(), set.fleet[0], fleet_size);
  std::memcpy(r.n.data(), set.netwk[0], netwk_size);
  std::memcpy(r.n2.data(), set.netwk2[0], netwk2_size);
  return r;
}

// The bytes a field's value takes in its record.
std::size_t value_size(const field_spec& f) {
  switch (f.type) {
    case FT_INT32: return 4;
    case FT_DOUBLE: return 8;
    case FT_TEXT: return static_cast<std::size_t>(f.width) + 1;
    default: return 2;
  }
}

// Where a field's value lies in a snapshot.
const uint8_t* in_snapshot(const data_set& set, const records& r, const void* data) {
  const auto* p = static_cast<const uint8_t*>(data);
  const struct {
    const uint8_t* screen;
    const uint8_t* copy;
    std::size_t size;
  } parts[] = {{set.unit[0], r.u.data(), unit_size},
               {set.unit2[0], r.u2.data(), unit2_size},
               {set.fleet[0], r.f.data(), fleet_size},
               {set.netwk[0], r.n.data(), netwk_size},
               {set.netwk2[0], r.n2.data(), netwk2_size}};
  for (const auto& part : parts)
    if (p >= part.screen && p < part.screen + part.size) return part.copy + (p - part.screen);
  return nullptr;
}

// Every value of the items that are both read and programmed, and of their further
// values, is the same in both snapshots.
void expect_items_equal(const data_set& set, const records& a, const records& b) {
  for (const form_spec& page : form_specs) {
    bool both = false;
    const char* item = "";
    for (const field_spec* f = page.fields; f->place; ++f) {
      if (const item_ref it = item_of(*f)) {
        both = it.row->mode == item_mode::both;
        item = f->item;
      }
      if (!both) continue;
      const uint8_t *x = in_snapshot(set, a, value_in(set, *f)),
                    *y = in_snapshot(set, b, value_in(set, *f));
      ASSERT_TRUE(x && y);
      EXPECT_EQ(std::memcmp(x, y, value_size(*f)), 0) << "item " << item << " " << f->prompt;
    }
  }
}

struct Runs : ::testing::Test {
  radio_link link;
  void SetUp() override {
    test::enter_temp_dir();
    link.port = 1;  // chosen already: the frame's own tests ask for it
    ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
  }
  kit::Headless& screen(test::Radiosim& sim) {
    link.devices[0] = sim.device();
    kit::Headless& keys = test::headless();
    vcreat(1, 1, 1, 0);
    setup_windows();
    return keys;
  }
  // A snapshot that the screen copy no longer matches, as after an edit.
  void edited() {
    set.unit[0][0] ^= 0xFF;
    data_set.mark_saved();
    set.unit[0][0] ^= 0xFF;
  }
  DataSet data_set;
  ::data_set& set = data_set.set;  // the records the runs work on
};

TEST_F(Runs, TheSampleProgrammedIntoARadioIsWhatTheRadioHoldsAfterwards) {
  test::Radiosim sim(zeroed_radio());
  load_sample(set);
  edited();
  kit::Headless& keys = screen(sim);
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  EXPECT_FALSE(data_set.has_unsaved_changes());  // the radio holds what the screen does
  sim.stop();
  auto expected = memory_of(sample_radio).items;
  expected.at("43") = memory_of(zeroed_radio()).items.at("43");  // read only: never changed
  EXPECT_EQ(memory_of(sim.memory()).items, expected);
  // What went over the line up to the read-back is what always went; the
  // read-back then only reads.
  const std::string recorded = file_text(RP_SOURCE_DIR "/tests/radio/wire/sample_program.log");
  const std::string all = sim.log();
  EXPECT_EQ(all.substr(0, recorded.size()), recorded);
  EXPECT_EQ(all.find("c -> ", recorded.size()), std::string::npos);
  EXPECT_NE(all.find("86.20d -> ", recorded.size()), std::string::npos);
  // Every change follows the read of the same item.
  std::istringstream log(sim.log());
  std::string previous;
  for (std::string line; std::getline(log, line); previous = line) {
    if (line.find("c -> ") != std::string::npos) {
      EXPECT_NE(previous.find("d -> "), std::string::npos) << line;
    }
  }
}

// Reading the sample radio with "All" gives back the sample data set wherever the
// radio's items cover it.
TEST_F(Runs, ReadingTheSampleRadioWithAllGivesTheSampleDataSet) {
  test::Radiosim sim(sample_radio);
  kit::Headless& keys = screen(sim);
  keys.wait_for("Item Descriptor").key(key::esc);  // the comparison with the defaults
  keys.wait_for("< Radio Data Set Selection >");
  for (int i = 0; i < 4; ++i) keys.key(key::down);
  keys.key(key::enter).wait_for("Radio data replaced ALL screen data").key(key::enter);
  EXPECT_EQ(radio_handler(link, 201, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  const auto read = snapshot(set);
  load_sample(set);
  expect_items_equal(set, read, snapshot(set));
  sim.stop();
  // What went over the line is what always went.
  EXPECT_EQ(sim.log(), file_text(RP_SOURCE_DIR "/tests/radio/wire/sample_read.log"));
}

// A radio of the earlier software takes the sample as well, as far as it can hold
// it (its presets carry no call type, so they are all "SC"): programmed, then
// read back, it gives the same values.
TEST_F(Runs, AnEarlierRadioRoundTripsTheSample) {
  RadioMemory memory = memory_of(zeroed_radio());
  memory.software_version = 91;
  test::Radiosim sim(memory_text(memory));
  load_sample(set);
  for (int k = 0; k < unit2_field::call_types.count; ++k)
    std::memcpy(&set.unit2[0][unit2_field::call_types.entry(k)], "SC", 3);
  const records sample = snapshot(set);
  kit::Headless& keys = screen(sim);
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  EXPECT_TRUE(screen_has(kit::screen(), "successfully programmed the radio"));
  ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
  keys.wait_for("Item Descriptor").key(key::esc).wait_for("< Radio Data Set Selection >");
  for (int i = 0; i < 4; ++i) keys.key(key::down);
  keys.key(key::enter).wait_for("Radio data replaced ALL screen data").key(key::enter);
  EXPECT_EQ(radio_handler(link, 201, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  expect_items_equal(set, snapshot(set), sample);
}

TEST_F(Runs, OnlyTheChosenDataSetIsTakenAndEscTakesNone) {
  const struct {
    int downs;  // -1: ESC
    bool unit_taken, fleet_taken, network_taken;
    const char* message;
  } cases[] = {
      {-1, false, false, false, nullptr},
      {0, true, false, false, "Radio UNIT data is now available"},
      {1, false, true, false, "Radio FLEET data is now available"},
      {2, true, true, false, "Radio UNIT and FLEET data is now available"},
      {3, false, false, true, "Radio NETWORK data is now available"},
  };
  for (const auto& c : cases) {
    test::Radiosim sim(sample_radio);
    ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
    const records before = snapshot(set);
    edited();
    kit::Headless& keys = screen(sim);
    keys.wait_for("Item Descriptor").key(key::esc).wait_for("< Radio Data Set Selection >");
    if (c.downs < 0) {
      keys.key(key::esc);
    } else {
      for (int i = 0; i < c.downs; ++i) keys.key(key::down);
      keys.key(key::enter).wait_for(c.message).key(key::enter);
    }
    EXPECT_EQ(radio_handler(link, 201, 1, data_set), 1);
    EXPECT_TRUE(keys.script_done());
    EXPECT_TRUE(screen_has(kit::screen(), "Successfully read radio data"));
    const records after = snapshot(set);
    EXPECT_EQ(after.u != before.u, c.unit_taken) << c.downs;
    EXPECT_EQ(after.u2 != before.u2, c.unit_taken) << c.downs;
    EXPECT_EQ(after.f != before.f, c.fleet_taken) << c.downs;
    EXPECT_EQ(after.n != before.n, c.network_taken) << c.downs;
    EXPECT_EQ(data_set.has_unsaved_changes(), c.downs < 0) << c.downs;  // any take-over saves
    // The radio copy holds what was read, whatever was taken.
    EXPECT_EQ(get_i16(&set.unit[1][unit_field::own_indiv]), 345);
  }
}

// Failed and missing items are listed by name, the missing ones in both logs, and
// the logs are shown in their order: rx_warn, rx_conv, rx_comp.
TEST_F(Runs, AReadListsItemsThatFailOrAreMissing) {
  test::FakeClock clock;  // the garbled reply costs the whole reply wait
  test::Radiosim sim(sample_radio, {"--error", "105=E22", "--garbage", "20"});
  kit::Headless& keys = screen(sim);
  keys.wait_for("older version of software").snap().key(key::esc);
  keys.wait_for("couldn't be converted").snap().key(key::esc);
  keys.wait_for("Item Descriptor").key(key::esc);
  keys.wait_for("< Radio Data Set Selection >").key(key::esc);
  EXPECT_EQ(radio_handler(link, 201, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  EXPECT_EQ(file_text(message_folder() + "/rx_warn.txt"), "                     Call Queue size\n");
  EXPECT_EQ(file_text(message_folder() + "/rx_conv.txt"),
            "                     Call Queue size\n"
            "         Radio Unit Control Category\n");
  EXPECT_TRUE(screen_has(keys.snaps()[0], "Call Queue size"));
  EXPECT_TRUE(screen_has(keys.snaps()[1], "Radio Unit Control Category"));
}

// After programming, the screen program reads the radio back: a change the radio
// acknowledged but ignored is listed in a window, with the values sent and those
// it holds, and the run fails; the data set is not marked as the radio's. With
// verify turned off ([radio] verify = no) nothing is read back.
TEST_F(Runs, ProgrammingIsVerifiedAndAnIgnoredChangeListed) {
  test::Radiosim sim(zeroed_radio(), {"--ignore-change", "53"});
  load_sample(set);
  edited();
  kit::Headless& keys = screen(sim);
  keys.wait_for("holds otherwise than").snap().key(key::esc);
  keys.wait_for("Terminated communication with radio due to problem/error").key(key::enter);
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  char row[80];
  std::snprintf(row, sizeof row, " %35s  50 -> 0", "TC");  // named as the logs name items
  EXPECT_TRUE(screen_has(keys.snaps()[0], row)) << kit::screen_text(keys.snaps()[0]);
  EXPECT_FALSE(screen_has(keys.snaps()[0], "(54)"));  // only what differs
  EXPECT_TRUE(data_set.has_unsaved_changes());

  test::Radiosim unchecked(zeroed_radio(), {"--ignore-change", "53"});
  link.program.verify = false;
  screen(unchecked);
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  unchecked.stop();
  EXPECT_EQ(unchecked.log(), file_text(RP_SOURCE_DIR "/tests/radio/wire/sample_program.log"));
}

// A read returns every item it asked for, in reading order, with what came of it
// and the values of the reply.
TEST_F(Runs, AReadReturnsWhatCameOfEachItem) {
  test::FakeClock clock;
  RadioMemory memory = memory_of(sample_radio);
  memory.items["2"] = {1};  // no ident of the fleet: refused
  test::Radiosim sim(memory_text(memory), {"--error", "105=E22", "--error", "64=E05"});
  radio_session radio;
  ASSERT_EQ(radio.start(sim.device(), quiet_view.link), 1);
  const run_outcome run = read_run(quiet_view, radio, link.logs, set);
  radio.end();
  ASSERT_EQ(run.result, run_result::done);
  int read_items = 0;
  for (const radio_item& row : radio_items())
    if (is_read_item(row)) read_items += std::max<int>(row.entries, 1);
  ASSERT_EQ(run.items.size(), static_cast<std::size_t>(read_items));
  EXPECT_EQ(run.items.front().code, "19");  // the network pages first
  EXPECT_EQ(run.items.front().page, "Network Identity Page");
  const struct {
    const char* code;
    int16_t result;
    std::vector<int32_t> read;
  } expected[] = {
      {"105", LINK_NOT_HELD, {}},
      {"64", LINK_RADIO_ERROR, {}},
      {"2", 0, {1}},  // refused by its receive conversion
      {"10.03", LINK_OK, {0, 0, 0}},
      {"99", LINK_OK, {701}},
  };
  for (const auto& e : expected) {
    const item_outcome* item = run.find(e.code);
    ASSERT_NE(item, nullptr) << e.code;
    EXPECT_STREQ(item->field->item, e.code);
    EXPECT_EQ(item->result, e.result) << e.code;
    EXPECT_EQ(item->read, e.read) << e.code;
    EXPECT_TRUE(item->sent.empty()) << e.code;
  }
}

// A programming run returns the values read before each change and the values
// sent.
TEST_F(Runs, AProgrammingRunReturnsTheValuesReadAndSent) {
  test::Radiosim sim(zeroed_radio(), {"--change-error", "105=E22"});
  load_sample(set);
  radio_session radio;
  ASSERT_EQ(radio.start(sim.device(), quiet_view.link), 1);
  const run_outcome run = program_run(quiet_view, radio, link.logs, set);
  radio.end();
  ASSERT_EQ(run.result, run_result::done);
  RadioMemory sample = memory_of(sample_radio);
  for (const char* code : {"2", "3.01", "10.01", "21.01", "86.01", "95"}) {
    const item_outcome* item = run.find(code);
    ASSERT_NE(item, nullptr) << code;
    EXPECT_EQ(item->result, LINK_OK) << code;
    EXPECT_EQ(item->read, std::vector<int32_t>(sample.find(code)->size(), 0)) << code;
    EXPECT_EQ(item->sent, *sample.find(code)) << code;
    EXPECT_EQ(item->verified, verify_result::not_verified) << code;
  }
  EXPECT_EQ(run.find("105")->result, LINK_NOT_HELD);
  EXPECT_TRUE(run.find("105")->change_refused);  // read first, then refused
  EXPECT_EQ(run.find("12")->result, LINK_NOT_HELD);
  EXPECT_FALSE(run.find("12")->change_refused);  // its read refused: not held
  EXPECT_TRUE(run.find("12")->sent.empty());     // read, never changed
}

// The number, from 1, of the first byte of the first command after line `from`
// of a radio's command log that is `command`: each line before it went out with
// its carriage return.
long first_byte_of(const std::string& log, const std::string& command, std::size_t from = 0) {
  std::istringstream lines(log);
  long n = 1;
  std::size_t at = 0;
  for (std::string line; std::getline(lines, line); ++at) {
    const std::string sent = line.substr(0, line.find(" -> "));
    if (at >= from && sent == command) return n;
    n += static_cast<long>(sent.size()) + 1;
  }
  return -1;
}

// The codes of the items of a run that the predicate takes.
std::vector<std::string> codes_where(const run_outcome& run, bool (*taken)(const item_outcome&)) {
  std::vector<std::string> codes;
  for (const item_outcome& o : run.items)
    if (taken(o)) codes.push_back(o.code);
  return codes;
}

// The radio takes the first byte of an item's command without its echo: after
// the echo wait that item fails alone, and the radio holds nothing of it when the
// next command comes. In a read, 86.20 comes before the fleet's 1, which the
// radio would answer as 81; in the read-back after programming, 2 before 3.01.
TEST_F(Runs, AMissingEchoFailsItsOwnItemOnly) {
  test::FakeClock clock;
  const std::string wire_read = file_text(RP_SOURCE_DIR "/tests/radio/wire/sample_read.log");
  {
    test::Radiosim sim(sample_radio,
                       {"--drop-echo", std::to_string(first_byte_of(wire_read, "86.20d"))});
    radio_session radio;
    ASSERT_EQ(radio.start(sim.device(), quiet_view.link), 1);
    const run_outcome run = read_run(quiet_view, radio, link.logs, set);
    EXPECT_EQ(codes_where(run, item_failed), std::vector<std::string>{"86.20"});
    EXPECT_EQ(run.find("86.20")->result, LINK_NO_ECHO);
    EXPECT_EQ(run.find("1")->read, memory_of(sample_radio).items.at("1"));
  }
  load_sample(set);
  std::string clean_log;
  {
    test::Radiosim sim(zeroed_radio());
    radio_session radio;
    ASSERT_EQ(radio.start(sim.device(), quiet_view.link), 1);
    ASSERT_EQ(program_run(quiet_view, radio, link.logs, set, {false, true}).result,
              run_result::done);
    sim.stop();
    clean_log = sim.log();
  }
  const std::string programmed = file_text(RP_SOURCE_DIR "/tests/radio/wire/sample_program.log");
  const std::size_t program_lines =
      static_cast<std::size_t>(std::count(programmed.begin(), programmed.end(), '\n'));
  test::Radiosim sim(
      zeroed_radio(),
      {"--drop-echo", std::to_string(first_byte_of(clean_log, "2d", program_lines))});
  radio_session radio;
  ASSERT_EQ(radio.start(sim.device(), quiet_view.link), 1);
  const run_outcome run = program_run(quiet_view, radio, link.logs, set, {false, true});
  EXPECT_EQ(run.result, run_result::failed);
  EXPECT_EQ(codes_where(run, read_back_failed), std::vector<std::string>{"2"});
}

// A damaged reply byte (arriving with the echo of the carriage return) and a wrong
// echo in the middle of a command each fail their own item only: no item after
// them fails or is taken for one the radio does not hold.
TEST_F(Runs, ALineErrorOrAWrongEchoFailsOneItemOnly) {
  test::Radiosim sim(sample_radio, {"--drop-byte", "20", "--wrong-echo", "100"});
  kit::Headless& keys = screen(sim);
  keys.wait_for("couldn't be converted").key(key::esc);
  keys.wait_for("Item Descriptor").key(key::esc);
  keys.wait_for("< Radio Data Set Selection >").key(key::esc);
  EXPECT_EQ(radio_handler(link, 201, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  EXPECT_EQ(file_text(message_folder() + "/rx_warn.txt"), "");
  EXPECT_EQ(file_text(message_folder() + "/rx_conv.txt"),
            "    Non Applicable hunt chan block 6\n"
            "         Radio Unit Control Category\n");
}

// A radio that falls silent ends the read after three items that got no byte
// back, three echo waits, and says after which item.
TEST_F(Runs, ASilentRadioEndsTheReadAfterThreeEchoWaits) {
  test::FakeClock clock;
  test::Radiosim sim(sample_radio, {"--silent-after", "12"});  // the login, then ten items
  kit::Headless& keys = screen(sim);
  keys.wait_for("The radio stopped answering after ").snap().key(key::enter);
  keys.wait_for("Terminated communication with radio due to problem/error").key(key::enter);
  EXPECT_EQ(radio_handler(link, 201, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  EXPECT_GE(clock.now, 3 * wait_limit);
  EXPECT_LT(clock.now, 4 * wait_limit);
  const std::string log = sim.log();
  // Of each silent item the radio got the first byte and the carriage return
  // that ends it, neither echoed.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 15);
  EXPECT_TRUE(
      screen_has(keys.snaps()[0], "The radio stopped answering after Revalidation Hunt Time"))
      << kit::screen_text(keys.snaps()[0]);
}

// The radio's far end goes away in the middle of a read (as when the adapter is
// pulled): the read ends at once, says why, and the port is let go.
TEST_F(Runs, AHangUpEndsTheReadAtOnceAndReleasesThePort) {
  test::Radiosim sim(sample_radio, {}, false);  // at the line's pace: the read takes a while
  std::thread pull([&sim] {
    for (int i = 0; i < 3000; ++i) {
      const std::string log = sim.log();
      if (std::count(log.begin(), log.end(), '\n') >= 10) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(sim.pid(), SIGKILL);
  });
  kit::Headless& keys = screen(sim);
  keys.wait_for("Radio connection lost").snap().key(key::enter);
  keys.wait_for("Terminated communication with radio due to problem/error").key(key::enter);
  EXPECT_EQ(radio_handler(link, 201, 1, data_set), 1);
  pull.join();
  EXPECT_TRUE(keys.script_done());
  EXPECT_TRUE(screen_has(keys.snaps()[0], sim.device() + ": "))
      << kit::screen_text(keys.snaps()[0]);
  bool held = false;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // The device's node goes with its far end: the link then reads "... (deleted)".
    const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
    held = held || target == sim.device() || target == sim.device() + " (deleted)";
  }
  EXPECT_FALSE(held);
}

// The default data set fails its own checks: its 32 hunt channels are type C on
// channel 0. tx_conv.txt lists the failing items one line each, by name, as the
// other lists do (the command line gives the reasons), page by page; in the
// window every line is a row of its own, and nothing is sent.
TEST_F(Runs, TheDefaultDataSetIsRefusedAndNothingIsSent) {
  test::Radiosim sim(zeroed_radio());
  kit::Headless& keys = screen(sim);
  keys.wait_for("Any entry will prevent the radio from being programmed").snap();
  keys.key(key::pgdn).snap().key(key::pgdn).snap().key(key::esc);
  keys.wait_for("Terminated communication with radio due to problem/error").key(key::enter);
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  std::vector<std::string> names = {"Number of Hunt Channels Programmed"};
  for (int n = 1; n <= 32; ++n)
    names.push_back("Normal Hunt Channel " + std::to_string(n) + (n < 10 ? " :" : ":"));
  std::string expected;
  for (const std::string& name : names) {
    char line[40];
    std::snprintf(line, sizeof line, " %35s\n", name.c_str());
    expected += line;
  }
  EXPECT_EQ(file_text(message_folder() + "/tx_conv.txt"), expected);
  // Paged through, the rows of the list in view are those lines, each whole.
  std::set<std::string> rows, lines;
  for (const kit::Grid& g : keys.snaps())
    for (int r = 5; r < 20; ++r) rows.insert(kit::screen_at(g, r, 1, 78));
  rows.erase(std::string(78, ' '));
  for (std::size_t at = 0; at < expected.size(); at = expected.find('\n', at) + 1)
    lines.insert(expected.substr(at, 36) + std::string(78 - 36, ' '));
  EXPECT_EQ(rows, lines);
  sim.stop();
  EXPECT_EQ(sim.log(), "9 -> >\n94d -> 2>\n93d -> 13>\n");
}

// With [radio] only_changed, " program radio " reads every item as always and
// sends no change to a radio that holds the data set already.
TEST_F(Runs, OnlyChangedSendsNoChangeToARadioThatHoldsTheDataSet) {
  test::Radiosim sim(sample_radio);
  load_sample(set);
  link.program.only_changed = true;
  screen(sim);
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  EXPECT_TRUE(screen_has(kit::screen(), "successfully programmed the radio"));
  sim.stop();
  EXPECT_EQ(sim.log().find("c -> "), std::string::npos) << sim.log();
  EXPECT_NE(sim.log().find("53d -> "), std::string::npos);  // read all the same
}

TEST_F(Runs, ItemsTheRadioLacksAreWarnedAndProgrammingGoesOn) {
  test::Radiosim sim(zeroed_radio(), {"--change-error", "105=E22"});
  load_sample(set);
  kit::Headless& keys = screen(sim);
  keys.wait_for("couldn't be programmed").snap().key(key::esc);
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  EXPECT_TRUE(screen_has(kit::screen(), "successfully programmed the radio"));
  EXPECT_EQ(file_text(message_folder() + "/tx_warn.txt"), "                     Call Queue size\n");
  EXPECT_EQ(file_text(message_folder() + "/tx_errs.txt"), "");
  sim.stop();
  EXPECT_EQ(memory_of(sim.memory()).items.at("20"), memory_of(sample_radio).items.at("20"));
}

TEST_F(Runs, AnyOtherFailureEndsProgrammingAtThatItem) {
  test::Radiosim sim(zeroed_radio(), {"--change-error", "105=E05"});
  load_sample(set);
  edited();
  kit::Headless& keys = screen(sim);
  keys.wait_for("Programming was unsuccessful for item Call Queue size").key(key::enter);
  keys.wait_for("Terminated communication with radio due to problem/error").key(key::enter);
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  EXPECT_TRUE(data_set.has_unsaved_changes());  // a run cut short saves nothing
  sim.stop();
  const auto items = memory_of(sim.memory()).items;
  EXPECT_EQ(items.at("2"), memory_of(sample_radio).items.at("2"));      // before it: sent
  EXPECT_EQ(items.at("20"), memory_of(zeroed_radio()).items.at("20"));  // after it: not
}

// A key typed while the radio talked does not dismiss the message that ends the
// run: the message waits for a key pressed after it came up.
TEST_F(Runs, KeysTypedAheadDoNotDismissTheMessageThatEndsTheRun) {
  const struct {
    std::string memory;
    std::vector<std::string> sim_options;
    const char* typed_after;  // the text on show when the key is typed; null: at the start
    const char* message;
  } cases[] = {
      {zeroed_radio(),
       {"--error", "2=E05"},
       "Programming radio, please wait",
       "Programming was unsuccessful for item Own Individual Number"},
      {R"({"software_version": 2, "radio_type": 99, "items": {}})",
       {},
       nullptr,
       "Couldn't determine radio type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    test::Radiosim sim(c.memory, c.sim_options);
    load_sample(set);
    kit::Headless& keys = screen(sim);
    if (c.typed_after) keys.wait_for(c.typed_after);
    keys.typed_ahead('x').wait_for(c.message).key(key::enter);
    keys.wait_for("Terminated communication with radio due to problem/error").key(key::enter);
    EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
    EXPECT_TRUE(keys.script_done());
  }
}

// ESC while the radio talks ends the run after the item in hand: nothing is taken
// over, the screen's data set stays as it was, and no failure is reported.
TEST_F(Runs, EscEndsARunAfterTheCurrentItem) {
  const struct {
    int code;
    const char* started;
    std::size_t commands;  // the radio's command log: login, version, type, the item
  } cases[] = {
      {201, "Reading radio data, please wait", 3},
      {202, "Programming radio, please wait", 5},  // the item read, then changed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    test::Radiosim sim(zeroed_radio());
    load_sample(set);
    const records before = snapshot(set);
    kit::Headless& keys = screen(sim);
    keys.wait_for(c.started).typed_ahead(key::esc);
    keys.wait_for("Radio operation cancelled").key(key::enter);
    EXPECT_EQ(radio_handler(link, c.code, 1, data_set), 1);
    EXPECT_TRUE(keys.script_done());
    const records after = snapshot(set);
    EXPECT_TRUE(after.u == before.u && after.u2 == before.u2 && after.f == before.f &&
                after.n == before.n && after.n2 == before.n2);
    sim.stop();
    std::istringstream log(sim.log());
    std::size_t lines = 0;
    for (std::string line; std::getline(log, line);) ++lines;
    EXPECT_EQ(lines, c.commands) << sim.log();
  }
}

// Taking over records in which items could not be read says how many of them
// keep their default values.
TEST_F(Runs, TakingOverUnreadItemsSaysHowManyKeepTheirDefaults) {
  const struct {
    int downs;
    const char* taken;
    const char* unread;  // null: no such message
  } cases[] = {
      {0, "Radio UNIT data is now available",
       "2 items could not be read and keep their default values"},
      {1, "Radio FLEET data is now available", nullptr},
      {3, "Radio NETWORK data is now available",
       "1 item could not be read and keeps its default value"},
      {4, "Radio data replaced ALL screen data",
       "3 items could not be read and keep their default values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taken);
    test::Radiosim sim(sample_radio,
                       {"--error", "2=E05", "--error", "3.01=E05", "--error", "53=E05"});
    ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
    kit::Headless& keys = screen(sim);
    keys.wait_for("couldn't be converted").key(key::esc);
    keys.wait_for("Item Descriptor").key(key::esc).wait_for("< Radio Data Set Selection >");
    for (int i = 0; i < c.downs; ++i) keys.key(key::down);
    keys.key(key::enter).wait_for(c.taken).key(key::enter);
    if (c.unread) keys.wait_for(c.unread).key(key::enter);
    EXPECT_EQ(radio_handler(link, 201, 1, data_set), 1);
    EXPECT_TRUE(keys.script_done());
  }
}

// A radio of the earlier software holds no call type: programming it lists each
// preset whose call type is not SC, and goes on.
TEST_F(Runs, AnEarlierRadioListsThePresetsWhoseCallTypeItCannotHold) {
  RadioMemory memory = memory_of(zeroed_radio());
  memory.software_version = 91;
  test::Radiosim sim(memory_text(memory));
  load_sample(set);
  std::string listed;
  for (int k = 0; k < unit2_field::call_types.count; ++k)
    if (std::strcmp(reinterpret_cast<const char*>(&set.unit2[0][unit2_field::call_types.entry(k)]),
                    "SC") != 0) {
      char line[40];
      std::snprintf(line, sizeof line, " %35s\n", ("Preset Number " + std::to_string(k)).c_str());
      listed += line;
    }
  ASSERT_FALSE(listed.empty());
  kit::Headless& keys = screen(sim);
  keys.wait_for("controlled by an older software version").key(key::esc);
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  EXPECT_TRUE(keys.script_done());
  EXPECT_TRUE(screen_has(kit::screen(), "successfully programmed the radio"));
  EXPECT_EQ(file_text(message_folder() + "/tx_errs.txt"), listed);
}

}  // namespace runs_tests
