// What the printing tests share: a headless screen with the status line and the
// default data set, a fresh folder, the date fixed at 7 March 2026, and readiness
// pauses that are counted and pass at once (a test may have the printer become
// ready at a given pause by making a folder).
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "data/default_data.h"
#include "kit/status.h"
#include "os/clock.h"
#include "pages/catalogue.h"
#include "tests/support/screen.h"

namespace test {

inline std::time_t local_noon(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

inline std::time_t seventh_of_march() { return local_noon(2026, 3, 7); }

inline int pauses = 0;
inline int paused_ms = 0;
inline int ready_at_pause = 0;
inline const char* dir_made_ready = nullptr;

inline bool counted_pause(int, int ms, int) {
  ++pauses;
  paused_ms += ms;
  if (pauses == ready_at_pause) std::filesystem::create_directory(dir_made_ready);
  return false;
}

struct PrintingScreen : ::testing::Test {
  kit::Headless& keys = headless();
  data_set set;  // what is printed

  void SetUp() override {
    enter_temp_dir();
    setup_windows();
    ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
    os::replace_wall_time(seventh_of_march);
    os::replace_clock({nullptr, counted_pause});
  }
  void TearDown() override {
    os::restore_clock();
    os::replace_wall_time(nullptr);
  }
};

}  // namespace test
