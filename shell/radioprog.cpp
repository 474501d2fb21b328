// Start-up and the main loop: show the menu, run what the chosen entry names,
// come back to the menu at the same place.
#include "shell/radioprog.h"

#include <strings.h>

#include <cstdlib>
#include <string>

#include "data/data_set.h"
#include "data/default_data.h"
#include "files/datafile.h"
#include "files/file_window.h"
#include "kit/colour_file.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "link/message_log.h"
#include "link/serial.h"
#include "pages/catalogue.h"
#include "pages/page_editor.h"
#include "print/listing.h"
#include "radio/frame.h"
#include "rules/help_window.h"
#include "rules/page_instructions.h"
#include "shell/dos.h"
#include "shell/login.h"
#include "shell/main_menu.h"
#include "shell/service_record.h"
#include "shell/settings.h"

namespace {

constexpr uint16_t colour_defaults[8] = {15, 15, 15, 15, 15, 15, 112, 15};
constexpr uint16_t mono_defaults[8] = {7, 7, 7, 7, 112, 7, 112, 15};

void set_form_keys() {
  vsetkey(FA_COMPLETE, key::f10);
  vsetkey(FA_CLEAR, key::f3);
  vsetkey(FA_PREV_FIELD, 0);
}

const char colour_file[] = "VARN.CNF";

// The colours: the defaults, and over them what the colour file holds. Returns
// why a colour file that is there was not used, or an empty text.
std::string load_colours(uint16_t (&cd)[8]) {
  const uint16_t* d = iscolor() ? colour_defaults : mono_defaults;
  for (int i = 0; i < 8; ++i) cd[i] = d[i];
  std::string reason;
  read_colour_file(colour_file, cd, reason);
  return reason;
}

void init_kit(const uint16_t (&cd)[8]) {
  int first = vcreat(2, 78, 1, 0);
  for (int i = 0; i < 8; ++i) tblattr(colour_attr[i], cd[i] & 0xFF);
  vdeattr(ATTR_PROMPT, ATTR_PROMPT_SELECTED, ATTR_FIELD, ATTR_FIELD_SELECTED, ATTR_FIELD);
  vdelete(first, 0);
}

void show_background() {
  int w = vcreat(25, 80, ATTR_SCREEN, 0);
  vlocate(w, 0, 0);
  visible(w, 1, 0);
}

// What each menu code runs; the menu gives no other codes than those of its
// entries. A code without a handler here only closes the help window and
// flushes type-ahead, as every code does after its handler.
// What the menu's codes work on.
struct menu_run {
  DataSet& data;
  rule_memory& rules;
  radio_link& radio;
  const Settings& settings;
  int16_t level;      // the access level
  file_entry& names;  // the Disk menu's file window's
};

struct Dispatch {
  int first, last;
  void (*run)(int code, const menu_run& on);
};

const Dispatch dispatch[] = {
    {save_data_code, load_all_records,
     [](int code, const menu_run& on) {
       std::string file;
       if (!file_handler(on.data.set, code, on.names, &file)) return;
       on.data.mark_saved();
       const bool whole = code == save_data_code || code == load_all_records;
       on.data.file = whole ? file : "";  // a part loaded: a mix
     }},
    {radio_read_code, radio_program_code,
     [](int code, const menu_run& on) { radio_handler(on.radio, code, on.level, on.data); }},
    {first_page_code, last_page_code,
     [](int code, const menu_run& on) {
       if (create_form(on.data.set, on.rules, code, on.level, nullptr, nullptr) == page_end::failed)
         info(1, "Bad return form data entry");
     }},
    {print_unit_fleet_code, print_network_code,
     [](int code, const menu_run& on) { printer_handler(on.data.set, code, on.settings.printer); }},
    {501, 501, [](int, const menu_run&) { call_dos(); }},
};

void run_code(int code, const menu_run& on) {
  for (const Dispatch& d : dispatch)
    if (code >= d.first && code <= d.last) d.run(code, on);
}

// Whether the program may end: at once when nothing is unsaved, else when the
// user answers Y; N or ESC go back to the menu. Other keys beep.
bool may_quit(const DataSet& data) {
  if (!data.has_unsaved_changes()) return true;
  info(0, "The data set has changes that are not saved. Quit anyway? (Y/N)");
  for (;;) {
    const int k = getkey();
    if (k == 'y' || k == 'Y') return true;
    if (k == 'n' || k == 'N' || k == key::esc) break;
    vbeep();
  }
  conceal_info_win();
  return false;
}

}  // namespace

void radioprog_main(run_settings& from, screen_state& state) {
  set_form_keys();
  state.access_level = -1;
  const std::string colour_fault = load_colours(state.colours);
  init_kit(state.colours);
  show_background();
  // main reads the settings before it takes the screen; a caller that has not
  // gets them read here.
  const Settings* loaded = from.get();
  if (!loaded) vexit(1);
  const Settings& settings = *loaded;
  std::atexit(remove_message_files);
  sweep_message_folders();
  setup_windows();
  if (!colour_fault.empty())
    info(1, "%s not used (%s), default colours shown", colour_file, colour_fault.c_str());
  const std::string hashes[2] = {settings.low, settings.high};
  if (!login(hashes, &state.access_level)) vexit(0);
  DataSet& data = state.data;
  if (!set_default_data(data.set, 1, copy::screen)) vexit(0);
  data.mark_saved();

  radio_link radio;
  radio.devices = {settings.com1, settings.com2};
  radio.program.only_changed = strcasecmp(settings.only_changed.c_str(), "yes") == 0;
  radio.program.verify = strcasecmp(settings.verify.c_str(), "yes") == 0;
  file_entry names;
  const menu_run on{data, state.rules, radio, settings, state.access_level, names};
  int bar = 0, item = 0;
  for (;;) {
    int code = main_menu(bar, item);
    bar = code / 100 - 1;
    item = code % 100 - 1;
    if (code > 0) {
      run_code(code, on);
    } else {
      bar = 5;
      item = 0;
    }
    close_help_window();
    flush_type_ahead_buffer();
    // After the flush, so that the keys typed once the run's last message showed
    // are kept while the record is written.
    if (radio.last_code) {
      record_screen_run(settings, radio.last_code, radio, state.access_level, data);
      radio.last_code = 0;
    }
    if (code == 601 && may_quit(data)) vexit(0);
  }
}
