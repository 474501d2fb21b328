#include "radio/read_run.h"

#include <algorithm>
#include <cstdio>

#include "convert/receive.h"
#include "convert/reply.h"
#include "data/default_data.h"
#include "data/records.h"
#include "os/signals.h"
#include "pages/catalogue.h"
#include "radio/compare.h"
#include "radio/items.h"

namespace {

// Reads one item into the radio copy: its outcome, with the reply's values.
item_outcome read_item(radio_session& radio, read_state& read, const item_ref& item) {
  item_outcome o = outcome_of(item);
  const link_reply reply = ask_item(radio, item);
  o.result = reply.result;
  if (o.result == LINK_OK) {
    reply_values values{};
    o.read = numbers_of(reply.text);
    o.result = conv_ascii_radio_data(reply.text, values);
    if (o.result == 1 && item.row->receive) o.result = item.row->receive(values.data(), item, read);
  }
  return o;
}

// The logs of a read, from its outcome: the items the radio does not hold, and
// every item not read (those too), a value without a name of its own under its
// listed name, so that no failed read goes unseen.
void log_read(message_logs& logs, const std::vector<item_outcome>& items) {
  for (const item_outcome& o : items)
    if (o.result == LINK_NOT_HELD) logs.name(LOG_RX_WARN, log_name_of(*o.field));
  for (const item_outcome& o : items)
    if (o.result != 1) logs.name(LOG_RX_CONV, o.listed_name);
}

// Reads the network items, then the fleet's, then the unit's into the radio copy
// (the conversions rely on that order), each item's outcome added: as walk_items.
run_result read_radio_data(const run_view& view, radio_session& radio, data_set& set,
                           std::vector<item_outcome>& items) {
  read_state read{radio.software()};
  const item_walk walk{is_read_item,
                       [&](const item_ref& item) { return read_item(radio, read, item); }};
  return walk_items(view, radio, set, {{GROUP_NETWORK}, {GROUP_FLEET}, {GROUP_UNIT}}, walk, items);
}

// The records of each data set, in the order they are copied.
struct data_set_copy {
  int set;
  record_id records[5];
  int count;
  const char* message;
};
constexpr data_set_copy data_sets[] = {
    {DATA_SET_UNIT,
     {REC_UNIT, REC_UNIT2},
     2,
     "Radio UNIT data is now available, fleet/network data is left untouched"},
    {DATA_SET_FLEET,
     {REC_FLEET},
     1,
     "Radio FLEET data is now available, unit/network data is left untouched"},
    {DATA_SET_UNIT_FLEET,
     {REC_UNIT, REC_UNIT2, REC_FLEET},
     3,
     "Radio UNIT and FLEET data is now available, network data is left untouched"},
    {DATA_SET_NETWORK,
     {REC_NETWK, REC_NETWK2},
     2,
     "Radio NETWORK data is now available, unit/fleet data is left untouched"},
    {DATA_SET_ALL,
     {REC_UNIT, REC_FLEET, REC_NETWK, REC_UNIT2, REC_NETWK2},
     5,
     "Radio data replaced ALL screen data"},
};

// How many of the items that failed have their values in the records of d: after
// taking d over they keep their default values.
int failed_in(const data_set_copy& d, const std::vector<item_outcome>& items) {
  int n = 0;
  for (const item_outcome& o : items) {
    const item_ref item = find_item(o.code);
    if (item_failed(o) && item &&
        std::count(d.records, d.records + d.count, item.row->values.front().record))
      ++n;
  }
  return n;
}

// Compares, shows the logs and takes over the chosen data set; a choice that names
// none takes nothing.
void transfer_radio_data(const run_view& view, message_logs& logs, data_set& set,
                         const std::vector<item_outcome>& items, DataSet* data) {
  if (std::FILE* log = logs.log(LOG_RX_COMP)) {
    compare_fleets(log, set);
    compare_networks(log, set);
  }
  view.show_logs(log_point::after_reading, logs);
  const int chosen = view.choose_data_set();
  if (chosen == DATA_SET_NONE || !take_data_set(view, set, chosen, items) || !data) return;
  data->mark_saved();
  data->file.clear();  // the screen's data set is now the radio's
}

}  // namespace

bool take_data_set(const run_view& view, data_set& set, int chosen,
                   const std::vector<item_outcome>& items) {
  for (const data_set_copy& d : data_sets) {
    if (d.set != chosen) continue;
    for (int k = 0; k < d.count; ++k) set.take_radio_copy(d.records[k]);
    view.notice(d.message);
    if (const int failed = failed_in(d, items)) {
      char text[100];
      if (failed == 1)
        std::snprintf(text, sizeof text, "1 item could not be read and keeps its default value");
      else
        std::snprintf(text, sizeof text, "%d items could not be read and keep their default values",
                      failed);
      view.notice(text);
    }
    return true;
  }
  return false;
}

run_outcome read_run(const run_view& view, radio_session& radio, message_logs& logs, data_set& set,
                     DataSet* data) {
  run_outcome run;
  if (!open_logs(view, logs, {LOG_RX_CONV, LOG_RX_COMP, LOG_RX_WARN})) return run;
  if (!set_default_data(set, 1, copy::radio)) return run;
  view.link.message("Reading radio data, please wait");
  run.result = read_radio_data(view, radio, set, run.items);
  log_read(logs, run.items);
  run.exchanged_all = run.result == run_result::done;
  if (run.result != run_result::done) return run;
  view.discard_keys();
  transfer_radio_data(view, logs, set, run.items, data);
  view.link.message("Successfully read radio data");
  return run;
}
