#include "radio/frame.h"

#include "kit/colour_file.h"
#include "kit/menu.h"
#include "kit/status.h"
#include "kit/window.h"
#include "link/serial.h"
#include "os/signals.h"
#include "radio/program_run.h"
#include "radio/read_run.h"
#include "radio/screen_view.h"

namespace {

const MenuItem port_menu[] = {{"   COM PORT #1   ", ""}, {"   COM PORT #2   ", ""}, {"", ""}};

// The operations behind the menu codes, ended by a row with code 0; a code
// without a row fails.
struct radio_run {
  int code;
  run_result (*run)(radio_link& link, int16_t access_level, DataSet& data);
};
constexpr radio_run radio_runs[] = {
    {radio_read_code,
     [](radio_link& link, int16_t, DataSet& data) {
       link.last = read_run(screen_run_view, link.session, link.logs, data.set, &data);
       return link.last.result;
     }},
    {radio_program_code,
     [](radio_link& link, int16_t, DataSet& data) {
       link.last = program_run(screen_run_view, link.session, link.logs, data.set, link.program);
       if (link.last.result == run_result::done) data.mark_saved();
       return link.last.result;
     }},
    {0, nullptr},
};

run_result run_operation(radio_link& link, int code, int16_t access_level, DataSet& data) {
  for (const radio_run* r = radio_runs; r->code; ++r)
    if (r->code == code) return r->run(link, access_level, data);
  return run_result::failed;
}

// The end of every operation: no log stays open, the port is released.
void end_operation(radio_link& link) {
  link.logs.close_all();
  link.session.end();
}

// After an ending signal the program ends here; the exit handlers delete the
// logs and the terminal is given back.
void end_if_signalled(radio_link& link) {
  const int sig = os::end_signal();
  if (!sig) return;
  end_operation(link);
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

bool radio_handler(radio_link& link, int code, int16_t access_level, DataSet& data) {
  while (link.port != 1 && link.port != 2) {
    link.port = 0;
    const int16_t chosen = select_com_port();
    if (chosen < 0) return false;  // a menu that cannot be shown would be asked for ever
    link.port = chosen;
  }
  radio_session& radio = link.session;
  if (const int16_t started = radio.start(link.device(), status_line_view); started != 1) {
    radio.end();
    end_if_signalled(link);
    screen_run_view.notice(started == LINK_CANCELLED ? "Radio operation cancelled"
                                                     : "Unsuccessful login, try again");
    return false;
  }
  link.last = {};
  const run_result result = run_operation(link, code, access_level, data);
  link.last_code = code;
  end_if_signalled(link);
  if (result == run_result::cancelled)
    screen_run_view.notice("Radio operation cancelled");
  else if (result != run_result::done)
    screen_run_view.notice("Terminated communication with radio due to problem/error");
  end_operation(link);
  return true;
}
