#include "radio/read_run.h"

#include "convert/receive.h"
#include "convert/reply.h"
#include "data/default_data.h"
#include "data/records.h"
#include "link/message_log.h"
#include "os/signals.h"
#include "pages/catalogue.h"
#include "radio/compare.h"
#include "radio/items.h"

namespace {

// Reads one item into the radio copy and records what came of it.
item_outcome read_item(radio_session& radio, int page, int index, const item_ref& item) {
  item_outcome out = outcome_for(page, index, item);
  const link_reply reply = ask_item(radio, item);
  out.link_result = reply.result;
  if (out.link_result == LINK_NOT_HELD) {
    out.result = item_result::not_held;
  } else if (out.link_result != LINK_OK) {
    out.result = item_result::failed;
  } else {
    reply_values values{};
    out.read = numbers_of(reply.text);
    const bool taken = conv_ascii_radio_data(reply.text, values) == 1 &&
                       (!item.row->receive || item.row->receive(values.data(), item) == 1);
    if (!taken) out.result = item_result::refused;
  }
  return out;
}

// Reads the pages of one group; false when an ending signal stopped it or the
// link failed (link_watch).
bool read_section(const run_view& view, radio_session& radio, page_range pages,
                  item_count& progress, link_watch& watch, run_outcome& run) {
  int column = 10;
  for (int p = pages.first; p < pages.end; ++p) {
    const field_spec* fields = form_specs[p].fields;
    for (int i = 0; fields[i].data; ++i) {
      if (i % 5 == 0) view.link.dot(column++);
      const item_ref item = item_of(fields[i]);
      if (!item || !is_read_item(*item.row)) continue;
      run.items.push_back(read_item(radio, p, i, item));
      if (os::end_signal()) return false;
      view.item_done(++progress.done, progress.total);
      if (!watch.item_done(view, fields[i])) return false;
    }
  }
  return true;
}

bool read_radio_data(const run_view& view, radio_session& radio, run_outcome& run) {
  item_count progress{0, count_items(is_read_item)};
  link_watch watch(radio);
  for (int16_t group : {GROUP_NETWORK, GROUP_FLEET, GROUP_UNIT})
    if (!read_section(view, radio, group_pages(group), progress, watch, run)) return false;
  return true;
}

// The logs of a read: the items the radio does not hold, and every item not
// read (those too), each under its item's name.
void log_read(const run_outcome& run) {
  log_outcomes(
      run, LOG_RX_WARN, [](const item_outcome& i) { return i.result == item_result::not_held; },
      false);
  log_outcomes(
      run, LOG_RX_CONV, [](const item_outcome& i) { return i.result != item_result::done; }, true);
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

// Compares, shows the logs and takes over the chosen data set: 1, or 0 when the
// choice failed.
int16_t transfer_radio_data(const run_view& view, DataSet* data) {
  if (FILE* log = stream[LOG_RX_COMP]) {
    compare_fleets(log);
    compare_networks(log);
  }
  view.show_logs(log_point::after_reading);
  const int set = view.choose_data_set();
  if (set == DATA_SET_NONE) return 1;
  if (!take_data_set(view, set)) return 0;
  if (data) data->mark_saved();
  return 1;
}

}  // namespace

int16_t take_data_set(const run_view& view, int set) {
  for (const data_set_copy& d : data_sets) {
    if (d.set != set) continue;
    for (int k = 0; k < d.count; ++k) take_radio_copy(d.records[k]);
    view.notice(d.message);
    return 1;
  }
  return 0;
}

int16_t read_run(const run_view& view, radio_session& radio, run_outcome& run, DataSet* data) {
  run.items.clear();
  if (!open_logs(view, {LOG_RX_CONV, LOG_RX_COMP, LOG_RX_WARN})) return 0;
  if (!set_default_data(1, 1)) return 0;
  end_of_blk_found = false;
  view.link.message("Reading radio data, please wait");
  const bool read = read_radio_data(view, radio, run);
  log_read(run);
  if (!read) return 0;
  view.discard_keys();
  transfer_radio_data(view, data);
  view.link.message("Successfully read radio data");
  return 1;
}
