// What goes over the line in a read of the sample radio and in programming the
// sample data set into a radio: radiosim's command log, line by line, against the
// log recorded before the link was reworked.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "data/default_data.h"
#include "files/datafile.h"
#include "link/message_log.h"
#include "link/protocol.h"
#include "link/serial.h"
#include "pages/catalogue.h"
#include "radio/program_run.h"
#include "radio/read_run.h"
#include "tests/support/radiosim.h"
#include "tests/support/temp_dir.h"

namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const link_view quiet_link = {[](const char*) {}, [](const char*, const char*) {}, [](int) {},
                              [] {}};
const run_view quiet_run = {
    quiet_link,
    [](const char*) {},
    [](int, int) {},
    [] {},
    [](log_point) -> int16_t { return 1; },
    [] { return int(DATA_SET_ALL); },
};

// The command log of one run, from the login to the end, on a radio with memory.
std::string command_log(const std::string& memory, int16_t (*run)(const run_view&)) {
  test::Radiosim sim(memory);
  set_com_device(1, sim.device());
  EXPECT_EQ(radio_startup(1, 4, quiet_link), 1);
  EXPECT_EQ(run(quiet_run), 1);
  close_message_files();
  rm_com_int();
  sim.stop();
  return sim.log();
}

std::string zeroed(const std::string& memory) {
  nlohmann::json m = nlohmann::json::parse(memory);
  for (auto& [item, values] : m["items"].items())
    for (auto& v : values) v = 0;
  return m.dump();
}

TEST(Wire, ReadingAndProgrammingTheSampleSendWhatTheyAlwaysSent) {
  test::enter_temp_dir();
  calc_fields_and_strings();
  const std::string radio = file_text(RP_SOURCE_DIR "/tools/sample_radio.json");
  ASSERT_EQ(set_default_data(1, 0), 1);
  EXPECT_EQ(command_log(radio, read_run),
            file_text(RP_SOURCE_DIR "/tests/radio/wire/sample_read.log"));
  ASSERT_EQ(load_data_file(RP_SOURCE_DIR "/tools/sample.dat", 104).at, load_outcome::loaded);
  EXPECT_EQ(command_log(zeroed(radio), program_run),
            file_text(RP_SOURCE_DIR "/tests/radio/wire/sample_program.log"));
}

}  // namespace
