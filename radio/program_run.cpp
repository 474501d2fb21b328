#include "radio/program_run.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "convert/checks.h"
#include "convert/item_table.h"
#include "convert/radio_types.h"
#include "convert/reply.h"
#include "data/records.h"
#include "link/message_log.h"
#include "os/signals.h"
#include "pages/catalogue.h"
#include "pages/whole_set.h"
#include "radio/items.h"
#include "radio/verify.h"

namespace {

constexpr char radio_type_item[] = "93";

// Whether two number lines, a reply and a value text, hold the same values.
bool same_values(std::string_view reply, const char* text) {
  reply_values held{}, sent{};
  if (!conv_ascii_radio_data(reply, held) || !conv_ascii_radio_data(text, sent)) return false;
  for (std::size_t k = 0; k < reply_capacity; ++k) {
    if (held[k] != sent[k]) return false;
    if (held[k] == end_marker) return true;
  }
  return false;
}

// Reads the item, then sends its value text as a change (with only_changed, only
// when the values read are not already those): its outcome, with the values read
// before the change and the values sent.
item_outcome program_item(radio_session& radio, int page, int index, const item_ref& item,
                          bool only_changed) {
  item_outcome outcome = outcome_for(page, index, item);
  const link_reply reply = ask_item(radio, item);
  outcome.result = reply.result;
  if (outcome.result == 1) outcome.read = numbers_of(reply.text);
  if (outcome.result != 1 || !item.row->transmit) return outcome;
  // The reply lives in the session only until the next exchange.
  const std::string held(reply.text);
  char text[command_buffer_size] = {};
  const transmit_result converted = item.row->transmit(text, item, radio.software());
  if (converted == transmit_result::failed) {
    outcome.result = 0;
    return outcome;
  }
  if (text[0] == '\0') return outcome;
  if (only_changed && converted == transmit_result::made && same_values(held, text)) {
    outcome.unchanged = true;
    return outcome;
  }
  outcome.sent = numbers_of(text);
  std::strcat(text, "c\r");
  outcome.result = radio.exchange(text).result;
  outcome.change_refused = outcome.result == LINK_NOT_HELD;
  outcome.value_left_out = converted == transmit_result::value_left_out && outcome.result == 1;
  return outcome;
}

// Whether the options let the run exchange the item.
bool taken(const program_options& options, const item_ref& item) {
  const std::optional<std::vector<std::string>>& only = options.only_items;
  return !only || std::find(only->begin(), only->end(), item.code()) != only->end();
}

// Programs the unit, fleet and network pages in that order, each item's outcome
// added to items: 1 when every item went in or was skipped as not held; 0 when one
// failed or an ending signal stopped it; RUN_CANCELLED when the user ended it.
int16_t program_radio(const run_view& view, radio_session& radio, program_options options,
                      std::vector<item_outcome>& items) {
  item_count progress{0, count_items(is_programmed_item)};
  link_watch watch(radio);
  const page_range pages = all_group_pages();
  int column = 10;
  for (int p = pages.first; p < pages.end; ++p) {
    const field_spec* fields = form_specs[p].fields;
    for (int i = 0; fields[i].place; ++i) {
      const field_spec& f = fields[i];
      if (i % 5 == 0) view.link.dot(column++);
      const item_ref item = item_of(f);
      if (!item || !is_programmed_item(*item.row) || !taken(options, item)) continue;
      const item_outcome outcome =
          program_item(radio, p, i, item.in(global_records), options.only_changed);
      items.push_back(outcome);
      if (os::end_signal()) return 0;
      view.item_done(++progress.done, progress.total);
      if (!watch.item_done(view, f)) return 0;
      if (item_failed(outcome)) {
        char text[120];
        std::snprintf(text, sizeof text, "Programming was unsuccessful for item %s",
                      item_name_of(f));
        view.notice(text);
        return 0;
      }
      if (view.cancelled()) return RUN_CANCELLED;
    }
  }
  // The logs of the programming, from its outcome.
  for (const item_outcome& o : items) {
    if (o.result == LINK_NOT_HELD) log_name(LOG_TX_WARN, log_name_of(*o.field));
    if (o.value_left_out) log_name(LOG_TX_ERRS, log_name_of(*o.field));
  }
  view.show_logs(log_point::after_programming);
  return 1;
}

// Stores the reply's first value as the radio type when the table has it, else 0.
int16_t check_radio_type(const int32_t* values, const field_spec& field) {
  const bool known = find_model(static_cast<int16_t>(values[0])) != nullptr &&
                     values[0] == static_cast<int16_t>(values[0]);
  put_i16(value_in(global_records, field), known ? static_cast<int16_t>(values[0]) : int16_t{0});
  return known ? 1 : 0;
}

// Reads the radio back after programming (radio/verify.h) and lists every item it
// holds otherwise in tx_verify.txt, which is shown: 1 when it holds what was sent;
// 0 when it does not, or when the link failed or a signal stopped it.
int16_t verify_programming(const run_view& view, radio_session& radio, run_outcome& run) {
  view.link.message("Verifying radio data, please wait");
  const int16_t held = verify_radio(view, radio, run);
  if (held < 0) return 0;
  if (held == RUN_CANCELLED) return held;
  for (const item_outcome& item : run.items)
    if (read_back_failed(item)) log_line(LOG_TX_VERIFY, difference_row(item).c_str());
  view.discard_keys();  // a key typed meanwhile dismisses no difference unseen
  view.show_logs(log_point::after_verify);
  return held;
}

}  // namespace

const field_spec* radio_type_field() {
  for (const form_spec& page : form_specs)
    for (const field_spec* f = page.fields; f->place; ++f)
      if (std::strcmp(f->item, radio_type_item) == 0) return f;
  return nullptr;
}

int16_t determine_radio_type(const run_view& view, radio_session& radio) {
  if (const field_spec* field = radio_type_field()) {
    std::array<int32_t, type_reply_capacity> values{};
    const link_reply reply = ask_item(radio, find_item(field->item));
    if (reply.result == 1 && conv_ascii_radio_data(reply.text, values) &&
        check_radio_type(values.data(), *field) == 1)
      return 1;
  }
  if (os::end_signal() || radio.said_lost(view.link)) return 0;
  view.notice("Couldn't determine radio type");
  return 0;
}

int16_t check_screen_data(const run_view& view, run_outcome& run) {
  run.check_failures = whole_set_failures(global_records);
  // The window lists each item by its name, as the other lists do; the command
  // line says each with its values and reason.
  for (const set_failure& f : run.check_failures) log_name(LOG_TX_CONV, f.name.c_str());
  view.show_logs(log_point::after_check);
  return run.check_failures.empty() ? 1 : 0;
}

run_outcome program_run(const run_view& view, radio_session& radio, program_options options) {
  run_outcome run;
  if (options.identity) run.items.push_back(*options.identity);
  const bool logs = open_logs(view, {LOG_TX_CONV, LOG_TX_ERRS, LOG_TX_WARN, LOG_TX_VERIFY});
  const int16_t typed = determine_radio_type(view, radio);
  if (const field_spec* type = radio_type_field()) {
    run.items.push_back({type, typed});
    run.items.back().code = type->item;
  }
  if (!typed || !logs) return run;
  if (!check_screen_data(view, run)) return run;
  view.link.message("Programming radio, please wait");
  run.result = program_radio(view, radio, options, run.items);
  run.exchanged_all = run.result == 1;
  if (run.result == 1 && options.verify) run.result = verify_programming(view, radio, run);
  if (run.result == 1) view.link.message("successfully programmed the radio");
  return run;
}
