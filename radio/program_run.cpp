#include "radio/program_run.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "convert/checks.h"
#include "convert/radio_types.h"
#include "convert/reply.h"
#include "data/records.h"
#include "link/message_log.h"
#include "os/signals.h"
#include "pages/catalogue.h"
#include "pages/whole_set.h"
#include "radio/items.h"

namespace {

constexpr char radio_type_item[] = "93";

// Reads the item, then sends its value text as a change, and records what came of
// it: the old values read and the values sent.
item_outcome program_item(radio_session& radio, int page, int index, const item_ref& item) {
  item_outcome out = outcome_for(page, index, item);
  link_reply reply = ask_item(radio, item);
  out.link_result = reply.result;
  if (out.link_result == 1) out.read = numbers_of(reply.text);
  if (out.link_result == 1 && item.row->transmit) {
    char text[command_buffer_size] = {};
    out.link_result = item.row->transmit(text, item);
    if (out.link_result == 1 && text[0] != '\0') {
      out.sent = numbers_of(text);
      std::strcat(text, "c\r");
      out.link_result = radio.exchange(text).result;
    }
  }
  if (out.link_result == LINK_NOT_HELD) out.result = item_result::not_held;
  if (out.link_result != 1 && out.link_result != LINK_NOT_HELD) out.result = item_result::failed;
  return out;
}

// Programs the unit, fleet and network pages in that order: 1 when every item
// went in or was skipped as not held.
int16_t program_radio(const run_view& view, radio_session& radio, run_outcome& run) {
  item_count progress{0, count_items(is_programmed_item)};
  link_watch watch(radio);
  const page_range pages = all_group_pages();
  int column = 10;
  for (int p = pages.first; p < pages.end; ++p) {
    const field_spec* fields = form_specs[p].fields;
    for (int i = 0; fields[i].data; ++i) {
      const field_spec& f = fields[i];
      if (i % 5 == 0) view.link.dot(column++);
      const item_ref item = item_of(f);
      if (!item || !is_programmed_item(*item.row)) continue;
      run.items.push_back(program_item(radio, p, i, item));
      if (os::end_signal()) return 0;
      view.item_done(++progress.done, progress.total);
      if (!watch.item_done(view, f)) return 0;
      if (run.items.back().result == item_result::failed) {
        const char* name = log_name_of(f);
        char text[120];
        std::snprintf(text, sizeof text, "Programming was unsuccessful for item %s",
                      name ? name : "");
        view.notice(text);
        return 0;
      }
    }
  }
  log_outcomes(
      run, LOG_TX_WARN, [](const item_outcome& i) { return i.result == item_result::not_held; },
      false);
  view.show_logs(log_point::after_programming);
  return 1;
}

// Stores the reply's first value as the screen copy's radio type when the table
// has it, else 0.
int16_t check_radio_type(const int32_t* values, const item_ref& item) {
  const bool known = find_model(static_cast<int16_t>(values[0])) != nullptr &&
                     values[0] == static_cast<int16_t>(values[0]);
  put_i16(item.screen("value"), known ? static_cast<int16_t>(values[0]) : int16_t{0});
  return known ? 1 : 0;
}

}  // namespace

int16_t determine_radio_type(const run_view& view, radio_session& radio) {
  if (const item_ref item = find_item(radio_type_item)) {
    std::array<int32_t, type_reply_capacity> values{};
    const link_reply reply = ask_item(radio, item);
    if (reply.result == 1 && conv_ascii_radio_data(reply.text, values) == 1 &&
        check_radio_type(values.data(), item) == 1)
      return 1;
  }
  if (os::end_signal() || radio.said_lost(view.link)) return 0;
  view.notice("Couldn't determine radio type");
  return 0;
}

int16_t check_screen_data(const run_view& view, run_outcome& run) {
  const std::vector<set_failure> failures = whole_set_failures();
  for (const set_failure& f : failures) {
    const std::string line = failure_line(f);
    run.items.push_back({f.item, f.name, line, f.page, item_result::check_failed, 0, {}, {}});
    log_line(LOG_TX_CONV, line.c_str());
  }
  view.show_logs(log_point::after_check);
  return failures.empty() ? 1 : 0;
}

int16_t program_run(const run_view& view, radio_session& radio, run_outcome& run) {
  run.items.clear();
  const bool logs = open_logs(view, {LOG_TX_CONV, LOG_TX_ERRS, LOG_TX_WARN});
  if (!determine_radio_type(view, radio) || !logs) return 0;
  if (!check_screen_data(view, run)) return 0;
  view.link.message("Programming radio, please wait");
  if (!program_radio(view, radio, run)) return 0;
  view.link.message("successfully programmed the radio");
  return 1;
}
