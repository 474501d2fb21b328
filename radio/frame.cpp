#include "radio/frame.h"

#include "kit/colour_file.h"
#include "kit/menu.h"
#include "kit/status.h"
#include "kit/window.h"
#include "link/message_log.h"
#include "link/protocol.h"
#include "link/serial.h"
#include "os/signals.h"
#include "radio/program_run.h"
#include "radio/read_run.h"
#include "radio/screen_view.h"

int16_t port_num = -1;

namespace {

const MenuItem port_menu[] = {{"   COM PORT #1   ", ""}, {"   COM PORT #2   ", ""}, {"", ""}};

// The operations behind the menu codes, ended by a row with code 0; a code
// without a row yields 0.
struct radio_run {
  int code;
  int16_t (*run)(int16_t access_level, DataSet& data);
};
constexpr radio_run radio_runs[] = {
    {201,
     [](int16_t, DataSet& data) {
       run_outcome run;
       return read_run(screen_run_view, run, &data);
     }},
    {202,
     [](int16_t, DataSet& data) {
       run_outcome run;
       const int16_t result = program_run(screen_run_view, run);
       if (result == 1) data.mark_saved();
       return result;
     }},
    {0, nullptr},
};

int16_t run_operation(int code, int16_t access_level, DataSet& data) {
  for (const radio_run* r = radio_runs; r->code; ++r)
    if (r->code == code) return r->run(access_level, data);
  return 0;
}

// The end of every operation: no log stays open, the port is released.
void end_operation() {
  close_message_files();
  rm_com_int();
}

// After an ending signal the program ends here; the exit handlers delete the
// logs and the terminal is given back.
void end_if_signalled() {
  const int sig = os::end_signal();
  if (!sig) return;
  end_operation();
  vexit(os::signal_status(sig));
}

}  // namespace

int16_t select_com_port() {
  info(0, "Select the communication port used for the radio PC link, then ENTER");
  const int chosen = vpumenu(4, 20, "<Port selection>", ATTR_FIELD, ATTR_FIELD_SELECTED,
                             ATTR_BORDER, port_menu, 0, nullptr);
  info(0, " ");
  return static_cast<int16_t>(chosen);
}

int16_t radio_handler(int code, int16_t access_level, DataSet& data) {
  while (port_num != 1 && port_num != 2) {
    port_num = 0;
    const int16_t chosen = select_com_port();
    if (chosen < 0) return 0;  // a menu that cannot be shown would be asked for ever
    port_num = chosen;
  }
  if (!radio_startup(port_num, port_num == 2 ? 3 : 4, status_line_view)) {
    rm_com_int();
    end_if_signalled();
    info(1, "Unsuccessful login, try again");
    return 0;
  }
  const int16_t result = run_operation(code, access_level, data);
  end_if_signalled();
  if (result != 1) info(1, "Terminated communication with radio due to problem/error");
  end_operation();
  return 1;
}
