// Two data sets in one process: each is checked and programmed into a radio of its
// own, and neither run reaches the other's data set or radio.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/datafile.h"
#include "link/message_log.h"
#include "pages/page_editor.h"
#include "pages/whole_set.h"
#include "radio/program_run.h"
#include "radio/read_run.h"
#include "tests/support/quiet_view.h"
#include "tests/support/radiosim.h"
#include "tests/support/temp_dir.h"

namespace side_by_side_tests {

using test::quiet_view;

// A radio's own individual number as a read of it takes it into a data set.
int16_t own_number_read(radio_session& radio) {
  data_set read;
  message_logs logs;
  EXPECT_EQ(read_run(quiet_view, radio, logs, read).result, run_result::done);
  EXPECT_TRUE(take_data_set(quiet_view, read, DATA_SET_ALL, {}));
  return get_i16(&read.unit[0][unit_field::own_indiv]);
}

TEST(SideBySide, TwoDataSetsAreCheckedAndProgrammedWithoutTouchingEachOther) {
  test::enter_temp_dir();
  data_set first, second;
  ASSERT_EQ(load_data_file(first, RP_SOURCE_DIR "/tools/sample.dat", 104).at, load_outcome::loaded);
  second = first;
  ASSERT_FALSE(enter_item(second, unit_identities_code, "2", {"346"}));
  const int16_t first_number = get_i16(&first.unit[0][unit_field::own_indiv]);
  ASSERT_NE(first_number, 346);
  // A fault in one data set is the failure of its check alone.
  data_set faulty = second;
  put_i16(&faulty.fleet[0][fleet_field::number_prefix], 1);
  EXPECT_TRUE(whole_set_failures(first).empty());
  EXPECT_TRUE(whole_set_failures(second).empty());
  EXPECT_FALSE(whole_set_failures(faulty).empty());

  test::Radiosim one(test::zeroed_radio()), two(test::zeroed_radio());
  radio_session to_one, to_two;
  message_logs logs;
  ASSERT_EQ(to_one.start(one.device(), quiet_view.link), 1);
  ASSERT_EQ(to_two.start(two.device(), quiet_view.link), 1);
  const data_set second_before = second;
  EXPECT_EQ(program_run(quiet_view, to_one, logs, first).result, run_result::done);
  EXPECT_EQ(second, second_before) << "programming the first data set changed the second";
  const data_set first_after = first;
  EXPECT_EQ(program_run(quiet_view, to_two, logs, second).result, run_result::done);
  EXPECT_EQ(first, first_after) << "programming the second data set changed the first";
  EXPECT_EQ(program_run(quiet_view, to_two, logs, faulty).result, run_result::failed);

  EXPECT_EQ(own_number_read(to_one), first_number);
  EXPECT_EQ(own_number_read(to_two), 346);
  to_one.end();
  to_two.end();
}

}  // namespace side_by_side_tests
