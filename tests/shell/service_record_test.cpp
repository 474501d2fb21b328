// The screen program's runs in the service record: a read keeps the radio as read
// and the image of what it gave, a programming run the image sent.
#include "shell/service_record.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/data_set.h"
#include "data/default_data.h"
#include "data/records.h"
#include "files/datafile.h"
#include "journal/sha256.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "link/serial.h"
#include "pages/catalogue.h"
#include "radio/frame.h"
#include "tests/support/radiosim.h"
#include "tests/support/screen.h"
#include "tests/support/temp_dir.h"

namespace shell_service_record_tests {

struct ScreenRecord : ::testing::Test {
  radio_link link;
  DataSet data_set;
  Settings settings;  // the record in its default place
  void SetUp() override {
    test::enter_temp_dir();
    link.port = 1;
    ASSERT_EQ(set_default_data(data_set.set, 1, copy::screen), 1);
  }

  // The screen of a read of the radio that takes none of its data.
  kit::Headless& reading_nothing(const test::Radiosim& sim) {
    link.devices[0] = sim.device();
    kit::Headless& keys = test::headless();
    vcreat(1, 1, 1, 0);
    setup_windows();
    keys.wait_for("Item Descriptor").key(key::esc);
    keys.wait_for("< Radio Data Set Selection >").key(key::esc);
    return keys;
  }

  std::vector<journal::run_record> records() {
    std::string error;
    const auto db = journal::service_record::open(journal_path(settings), error);
    EXPECT_TRUE(db) << error;
    const auto all = db ? db->history({}, error) : std::nullopt;
    return all ? *all : std::vector<journal::run_record>{};
  }
};

// The radio's identity is the one the run read: a programming run reads it with
// its read-back into another radio than the one read before (whose identity the
// radio copy still holds), and without a read-back it knows none.
TEST_F(ScreenRecord, AReadAndAProgrammingRunAreKept) {
  test::Radiosim sim(test::sample_radio_text());
  kit::Headless& keys = reading_nothing(sim);
  ASSERT_EQ(radio_handler(link, 201, 1, data_set), 1);
  data_set.file = "earlier.dat";  // a read writes no file, whatever the data set's was
  record_screen_run(settings, 201, link, 1, data_set);
  const auto read_image = build_data_file(data_set.set, copy::radio);

  RadioMemory other = test::memory_of(test::zeroed_radio());
  other.items.at("43") = {5, 2, 1, 7, 0};  // serial number 65543
  test::Radiosim second(memory_text(other));
  link.devices[0] = second.device();
  ASSERT_EQ(load_data_file(data_set.set, RP_SOURCE_DIR "/tools/sample.dat", 104).at,
            load_outcome::loaded);
  ASSERT_EQ(radio_handler(link, 202, 0, data_set), 1);
  data_set.file = RP_SOURCE_DIR "/tools/sample.dat";
  record_screen_run(settings, 202, link, 0, data_set);
  link.program.verify = false;
  ASSERT_EQ(radio_handler(link, 202, 0, data_set), 1);
  record_screen_run(settings, 202, link, 0, data_set);
  EXPECT_TRUE(keys.script_done());

  const std::vector<journal::run_record> kept = records();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[2].kind, "read");
  EXPECT_EQ(kept[2].port, "com1");
  EXPECT_EQ(kept[2].device, sim.device());
  EXPECT_EQ(kept[2].serial, 4711);  // as read, though the screen took nothing
  EXPECT_TRUE(kept[2].identity_read);
  EXPECT_EQ(kept[2].access_level, 1);
  EXPECT_EQ(kept[2].outcome, "ok");
  EXPECT_EQ(kept[2].image_sha256, journal::sha256_hex(read_image));
  EXPECT_EQ(kept[2].data_file, "");
  EXPECT_EQ(kept[1].kind, "program");
  EXPECT_EQ(kept[1].data_file, RP_SOURCE_DIR "/tools/sample.dat");
  EXPECT_EQ(kept[1].access_level, 0);
  EXPECT_EQ(kept[1].outcome, "ok");
  EXPECT_EQ(kept[1].changed, 149);
  EXPECT_TRUE(kept[1].identity_read);
  EXPECT_EQ(kept[1].manufacturer, 5);
  EXPECT_EQ(kept[1].serial, 65543);
  EXPECT_EQ(kept[1].ident, 345);
  EXPECT_FALSE(kept[0].identity_read);  // no read-back, no identity
  const auto sent = build_data_file(data_set.set, copy::screen);
  std::string error;
  const auto db = journal::service_record::open(journal_path(settings), error);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->find(kept[1].id, error)->image, std::vector<uint8_t>(sent.begin(), sent.end()));
  // What the radio held before each programming run: the zeroed radio, whose own
  // number 0 is no number of the fleet (not taken: the default set's stays, the
  // item marked as not read), then what the first run left in it. The serial
  // number is known where the run read the identity (with its read-back); a read
  // keeps no before-image.
  EXPECT_TRUE(db->find(kept[2].id, error)->before_image.empty());
  const struct {
    int64_t run;
    int16_t own_number;
    bool own_number_read;
    int32_t serial;
  } held[] = {{kept[1].id, 200, false, 65543}, {kept[0].id, 345, true, 0}};
  for (const auto& h : held) {
    SCOPED_TRACE(h.run);
    const std::optional<journal::run_record> r = db->find(h.run, error);
    ASSERT_TRUE(r) << error;
    ::data_set before;
    ASSERT_EQ(load_data_image(before, r->before_image, load_all_records).at,
              load_outcome::loaded);
    EXPECT_EQ(get_i16(before.unit[0] + unit_field::own_indiv), h.own_number);
    EXPECT_EQ(get_i32(before.unit[0] + unit_field::serial_number), h.serial);
    const std::vector<std::string> items = journal::before_item_codes(r->before_items);
    EXPECT_EQ(std::count(items.begin(), items.end(), "2") == 1, h.own_number_read);
  }
}

// A record the database refuses (one of a newer program, left as it is) waits in
// the spool beside it, and the screen says where.
TEST_F(ScreenRecord, ARecordTheDatabaseRefusesWaitsInTheSpool) {
  std::string error;
  { ASSERT_TRUE(journal::service_record::open(journal_path(settings), error)) << error; }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(journal_path(settings).c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  test::Radiosim sim(test::sample_radio_text());
  kit::Headless& keys = reading_nothing(sim);
  keys.wait_for("The run waits in service.db-spool until the service record is free")
      .key(key::enter);
  ASSERT_EQ(radio_handler(link, 201, 1, data_set), 1);
  record_screen_run(settings, 201, link, 1, data_set);
  EXPECT_TRUE(keys.script_done());
  const auto spool =
      journal::service_record::open(journal::spool_path(journal_path(settings)), error);
  ASSERT_TRUE(spool) << error;
  const auto waiting = spool->history({}, error);
  ASSERT_TRUE(waiting) << error;
  ASSERT_EQ(waiting->size(), 1u);
  EXPECT_EQ((*waiting)[0].serial, 4711);
}

// A read of a radio whose number the record gives another radio of its fleet
// says so on the status line.
TEST_F(ScreenRecord, AReadSaysWhenItsNumberIsRecordedForAnotherRadio) {
  std::string error;
  {
    const auto db = journal::service_record::open(journal_path(settings), error);
    ASSERT_TRUE(db) << error;
    journal::run_record other;
    journal::stamp(other);
    other.kind = "program";
    other.outcome = "ok";
    other.serial = 4712;
    other.ident = 345;
    other.fleet_prefix = 200;
    other.fleet_number = 2001;
    ASSERT_TRUE(db->add(other, error)) << error;
  }
  test::Radiosim sim(test::sample_radio_text());  // serial 4711, number 345
  kit::Headless& keys = reading_nothing(sim);
  keys.wait_for("Number 345 of fleet 200/2001 is recorded for serial 4712 too").key(key::enter);
  ASSERT_EQ(radio_handler(link, 201, 1, data_set), 1);
  record_screen_run(settings, 201, link, 1, data_set);
  EXPECT_TRUE(keys.script_done());
}

// A record that waited in the spool goes in with the next run's record.
TEST_F(ScreenRecord, TheNextRecordTakesTheSpooledOnesIn) {
  journal::run_record waited;
  waited.kind = "read";
  waited.time = "2026-12-25T10:00:00Z";
  std::string error;
  {
    const auto spool =
        journal::service_record::open(journal::spool_path(journal_path(settings)), error);
    ASSERT_TRUE(spool) << error;
    ASSERT_TRUE(spool->add(waited, error)) << error;
  }
  journal::run_record next;
  next.kind = "program";
  const record_kept kept = keep_record(settings, next);
  EXPECT_EQ(kept.why, "");
  const std::vector<journal::run_record> all = records();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].kind, "program");
  EXPECT_EQ(all[1].time, waited.time);
  const auto spool =
      journal::service_record::open(journal::spool_path(journal_path(settings)), error);
  ASSERT_TRUE(spool) << error;
  EXPECT_TRUE(spool->history({}, error)->empty());
}

}  // namespace shell_service_record_tests
