// A view of a radio run that shows nothing, takes no data set and is never
// cancelled: for runs on a radio without the screen.
#pragma once

#include <cstdint>

#include "radio/run_view.h"

namespace test {

inline const run_view quiet_view = {
    {[](const char*) {}, [](link_problem, const char*) {}, [](int) {}, [] {}, [] { return false; },
     [] { return -1; }},
    [](const char*) {},
    [](int, int) {},
    [] {},
    [](log_point, message_logs&) { return int16_t{1}; },
    [] { return int(DATA_SET_NONE); },
    [] { return false; },
};

}  // namespace test
