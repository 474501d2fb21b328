#include "radio/screen_view.h"

#include <algorithm>
#include <cstring>

#include "kit/backend.h"
#include "kit/status.h"
#include "kit/window.h"
#include "radio/data_set_menu.h"

const link_view status_line_view = {
    [](const char* text) { info(0, "%s", text); },
    [](const char* text, const char* detail) {
      info(0, "%s", text);
      const int centred = 39 - static_cast<int>(std::strlen(detail)) / 2;
      info_at(1, std::max(0, centred), detail);
      getkey();  // the reason is there to be read before the next message
    },
    [](int col) { info_at(1, col, "."); },
    [] { conceal_info_win(); },
};

const run_view screen_run_view = {
    status_line_view,
    [](const char* text) { info(1, "%s", text); },
    [](int, int) {},  // the dots are the screen's progress
    [] { kit::backend().flush_input(); },
    display_logs,
    select_radio_data_set,
};
