#include "radio/screen_view.h"

#include <algorithm>
#include <cstring>

#include "kit/backend.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "os/signals.h"
#include "radio/data_set_menu.h"

namespace {

// Keys typed while the radio talked would answer the next message unseen, so
// every message that waits for a key drops them first.
void drop_type_ahead() { kit::backend().flush_input(); }

// Whether ESC is among the keys typed since the last look; the others are dropped.
// An ending signal also ends the run here, so that the frame ends the program
// (reading keys would end it at once, with the port still open).
bool esc_typed() {
  if (os::end_signal()) return true;
  bool esc = false;
  for (int k; (k = kit::backend().read_key(0)) != 0;) esc = esc || k == key::esc;
  return esc;
}

// A problem in the screen's words: a log as a message to acknowledge, the others
// with the device and reason centred on the second line.
void show_problem(link_problem what, const char* detail) {
  drop_type_ahead();
  if (what == link_problem::log_not_opened) {
    info(1, "Can't open message file: %s,  returning to main menu", detail);
    return;
  }
  info(0, "%s",
       what == link_problem::port_not_opened ? "Communication port initialisation error, reset PC"
                                             : "Radio connection lost");
  const int centred = 39 - static_cast<int>(std::strlen(detail)) / 2;
  info_at(1, std::max(0, centred), detail);
  getkey();  // the reason is there to be read before the next message
}

}  // namespace

const link_view status_line_view = {
    [](const char* text) { info(0, "%s", text); },
    show_problem,
    [](int col) { info_at(1, col, "."); },
    [] { conceal_info_win(); },
    esc_typed,
    [] { return kit::backend().key_fd(); },
};

const run_view screen_run_view = {
    status_line_view,
    [](const char* text) {
      drop_type_ahead();
      info(1, "%s", text);
    },
    [](int, int) {},  // the dots are the screen's progress
    drop_type_ahead,
    [](log_point point, message_logs& logs) {
      drop_type_ahead();
      return display_logs(point, logs);
    },
    select_radio_data_set,
    esc_typed,
};
