// The screen program's runs in the service record: a read keeps the radio as read
// and the image of what it gave, a programming run the image sent.
#include "shell/service_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_set.h"
#include "data/default_data.h"
#include "files/datafile.h"
#include "journal/sha256.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "link/message_log.h"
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
  void SetUp() override {
    test::enter_temp_dir();
    link.port = 1;
    calc_fields_and_strings();
    ASSERT_EQ(set_default_data(1, 0), 1);
  }
  void TearDown() override { close_message_files(); }

  std::vector<journal::run_record> records() {
    std::string error;
    const auto db = journal::service_record::open(journal_path(), error);
    EXPECT_TRUE(db) << error;
    const auto all = db ? db->history({}, error) : std::nullopt;
    return all ? *all : std::vector<journal::run_record>{};
  }
};

TEST_F(ScreenRecord, AReadAndAProgrammingRunAreKept) {
  test::Radiosim sim(test::sample_radio_text());
  set_com_device(1, sim.device());
  kit::Headless& keys = test::headless();
  vcreat(1, 1, 1, 0);
  setup_windows();
  keys.wait_for("Item Descriptor").key(key::esc);
  keys.wait_for("< Radio Data Set Selection >").key(key::esc);  // nothing taken
  ASSERT_EQ(radio_handler(link, 201, 1, data_set), 1);
  data_set.file = "earlier.dat";  // a read writes no file, whatever the data set's was
  record_screen_run(201, link, 1, data_set);
  const auto read_image = build_data_file(1);

  ASSERT_EQ(load_data_file(RP_SOURCE_DIR "/tools/sample.dat", 104).at, load_outcome::loaded);
  ASSERT_EQ(radio_handler(link, 202, 0, data_set), 1);
  data_set.file = RP_SOURCE_DIR "/tools/sample.dat";
  record_screen_run(202, link, 0, data_set);
  EXPECT_TRUE(keys.script_done());

  const std::vector<journal::run_record> kept = records();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].kind, "read");
  EXPECT_EQ(kept[1].port, "com1");
  EXPECT_EQ(kept[1].device, sim.device());
  EXPECT_EQ(kept[1].serial, 4711);  // as read, though the screen took nothing
  EXPECT_TRUE(kept[1].identity_read);
  EXPECT_EQ(kept[1].access_level, 1);
  EXPECT_EQ(kept[1].outcome, "ok");
  EXPECT_EQ(kept[1].image_sha256, journal::sha256_hex(read_image));
  EXPECT_EQ(kept[1].data_file, "");
  EXPECT_EQ(kept[0].kind, "program");
  EXPECT_EQ(kept[0].data_file, RP_SOURCE_DIR "/tools/sample.dat");
  EXPECT_EQ(kept[0].access_level, 0);
  EXPECT_EQ(kept[0].outcome, "ok");
  EXPECT_EQ(kept[0].changed, 149);
  EXPECT_FALSE(kept[0].identity_read);  // programming reads no unit identity
  const auto sent = build_data_file(0);
  std::string error;
  const auto db = journal::service_record::open(journal_path(), error);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->find(kept[0].id, error)->image, std::vector<uint8_t>(sent.begin(), sent.end()));
}

}  // namespace shell_service_record_tests
