#include "radio/program_run.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/checks.h"
#include "convert/item_table.h"
#include "convert/radio_types.h"
#include "convert/reply.h"
#include "data/records.h"
#include "os/signals.h"
#include "pages/catalogue.h"
#include "pages/whole_set.h"
#include "radio/items.h"
#include "radio/verify.h"

const char radio_type_item[] = "93";

namespace {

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
item_outcome program_item(radio_session& radio, const item_ref& item, bool only_changed) {
  item_outcome outcome = outcome_of(item);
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

// Programs the unit, fleet and network items in that order, each item's outcome
// added to items: done when every item went in or was skipped as not held; failed
// when one failed (said by the view); else as walk_items.
run_result program_radio(const run_view& view, radio_session& radio, message_logs& logs,
                         data_set& set, program_options options, std::vector<item_outcome>& items) {
  const item_walk walk{
      is_programmed_item,
      [&](const item_ref& item) { return program_item(radio, item, options.only_changed); },
      [&view](const item_outcome& outcome) {
        if (!item_failed(outcome)) return false;
        const std::string text = "Programming was unsuccessful for item " + item_name(outcome);
        view.notice(text.c_str());
        return true;
      },
      [&options](const item_ref& item) { return taken(options, item); }};
  const run_result result =
      walk_items(view, radio, set, {{GROUP_UNIT, GROUP_FLEET, GROUP_NETWORK}}, walk, items);
  if (result != run_result::done) return result;
  // The logs of the programming, from its outcome.
  for (const item_outcome& o : items) {
    if (o.result == LINK_NOT_HELD) logs.name(LOG_TX_WARN, log_name_of(*o.field));
    if (o.value_left_out) logs.name(LOG_TX_ERRS, log_name_of(*o.field));
  }
  view.show_logs(log_point::after_programming, logs);
  return run_result::done;
}

// Stores the reply's first value as the radio type when the table has it, else 0.
int16_t check_radio_type(const int32_t* values, const item_ref& type) {
  const bool known = find_model(static_cast<int16_t>(values[0])) != nullptr &&
                     values[0] == static_cast<int16_t>(values[0]);
  put_i16(type.screen("value"), known ? static_cast<int16_t>(values[0]) : int16_t{0});
  return known ? 1 : 0;
}

// Reads the radio back after programming (radio/verify.h) and lists every item it
// holds otherwise in tx_verify.txt, which is shown: 1 when it holds what was sent;
// 0 when it does not, or when the link failed or a signal stopped it.
run_result verify_programming(const run_view& view, radio_session& radio, message_logs& logs,
                              data_set& set, run_outcome& run) {
  view.link.message("Verifying radio data, please wait");
  const std::optional<run_result> held = verify_radio(view, radio, set, run);
  if (!held) return run_result::failed;
  if (held == run_result::cancelled) return *held;
  for (const item_outcome& item : run.items)
    if (read_back_failed(item)) logs.line(LOG_TX_VERIFY, difference_row(item).c_str());
  view.discard_keys();  // a key typed meanwhile dismisses no difference unseen
  view.show_logs(log_point::after_verify, logs);
  return *held;
}

}  // namespace

item_outcome determine_radio_type(const run_view& view, radio_session& radio, data_set& set) {
  const item_ref type = find_item(set, radio_type_item);
  item_outcome o{field_showing(type), 0};
  o.code = radio_type_item;
  std::array<int32_t, type_reply_capacity> values{};
  const link_reply reply = ask_item(radio, type);
  if (reply.result == 1) o.read = numbers_of(reply.text);
  if (reply.result == 1 && conv_ascii_radio_data(reply.text, values) &&
      check_radio_type(values.data(), type) == 1) {
    o.result = 1;
    return o;
  }
  if (os::end_signal() || radio.said_lost(view.link)) return o;
  view.notice("Couldn't determine radio type");
  return o;
}

bool check_screen_data(const run_view& view, message_logs& logs, data_set& set, run_outcome& run) {
  run.check_failures = whole_set_failures(set);
  // The window lists each item by its name, as the other lists do; the command
  // line says each with its values and reason.
  for (const set_failure& f : run.check_failures) logs.name(LOG_TX_CONV, f.name.c_str());
  view.show_logs(log_point::after_check, logs);
  return run.check_failures.empty();
}

run_outcome program_run(const run_view& view, radio_session& radio, message_logs& logs,
                        data_set& set, program_options options) {
  run_outcome run;
  if (options.identity) run.items.push_back(*options.identity);
  const bool opened = open_logs(view, logs, {LOG_TX_CONV, LOG_TX_ERRS, LOG_TX_WARN, LOG_TX_VERIFY});
  run.items.push_back(determine_radio_type(view, radio, set));
  if (run.items.back().result != 1 || !opened) return run;
  if (!check_screen_data(view, logs, set, run)) return run;
  view.link.message("Programming radio, please wait");
  run.result = program_radio(view, radio, logs, set, options, run.items);
  run.exchanged_all = run.result == run_result::done;
  if (run.exchanged_all && options.verify)
    run.result = verify_programming(view, radio, logs, set, run);
  if (run.result == run_result::done) view.link.message("successfully programmed the radio");
  return run;
}
