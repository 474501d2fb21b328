#include "radio/verify.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "convert/item_table.h"
#include "convert/receive.h"
#include "convert/reply.h"
#include "data/default_data.h"
#include "data/records.h"
#include "kit/cp437.h"
#include "kit/form.h"
#include "link/protocol.h"
#include "os/signals.h"
#include "pages/catalogue.h"
#include "pages/listing.h"
#include "pages/page_editor.h"
#include "radio/identity.h"
#include "radio/items.h"

namespace {

constexpr std::size_t window_columns = 78;  // of the window that lists the differences
constexpr std::size_t name_columns = 35;    // a name is right-aligned in them, as in the logs

// Whether the item's change went out and the radio acknowledged it.
bool went_out(const item_outcome& item) { return item.result == LINK_OK && !item.sent.empty(); }

std::string joined(const std::vector<int32_t>& values) {
  std::string text;
  for (int32_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

// The fields of page p that hold the item's values (a radio item's values may
// be listed under more than one name), in the page's order.
std::vector<std::size_t> fields_of(const item_ref& item, int p) {
  std::vector<std::size_t> fields;
  const form_spec& page = form_specs[p];
  for (int j = 0; j < page.field_count; ++j)
    for (const item_value& v : item.row->values)
      if (page.fields[j].place ==
          record_place{v.record, static_cast<int16_t>(
                                     v.at + v.stride * static_cast<std::size_t>(item.entry))})
        fields.push_back(static_cast<std::size_t>(j));
  return fields;
}

// The values of the fields as page p lists them now, the blank ones left out, in
// one text; none when the page lists none of them.
std::optional<std::string> listed_values(const data_set& set, int p,
                                         const std::vector<std::size_t>& fields) {
  const listed_page page = list_page(set, p);
  std::optional<std::string> text;
  for (const std::size_t j : fields) {
    const int k = page.item_of_field[j];
    if (k < 0) continue;
    std::size_t n = 0;  // the field's place among its listed item's values
    for (std::size_t i = 0; i < j; ++i) n += page.item_of_field[i] == k;
    const std::string& value = page.items[static_cast<std::size_t>(k)].values[n];
    if (!text) text.emplace();
    if (!value.empty()) *text += (text->empty() ? "" : " ") + value;
  }
  return text;
}

// The radio copy made the screen copy (the data set sent: the fleet, network and
// radio type the conversions read), with the item's values on page p as a read
// starts them, the default's.
void start_from_sent(data_set& set, int p, const std::vector<std::size_t>& fields) {
  for (const record_id r : all_records) {
    const std::span<const uint8_t> screen = set.screen(r);
    std::memcpy(set.copy_of(r, copy::radio), screen.data(), screen.size());
  }
  const std::unique_ptr<Form, void (*)(Form*)> form(define_form(set, p), vfree);
  for (const std::size_t j : form ? fields : std::vector<std::size_t>{}) {
    const record_place place = form_specs[p].fields[j].place;
    std::memcpy(value_at(set, place, copy::radio), default_record(place.record).data() + place.at,
                value_size(form->fields[j]));
  }
}

// The values a reply gave the item as page p would show them, converted in a copy
// of the data set sent; none when its conversion refuses them. A series' next
// entry follows with its values as sent, since a channel block's conversion
// leaves its end to the next block's start.
std::optional<std::string> shown_reply(const data_set& sent, const item_outcome& outcome, int p,
                                       const std::vector<std::size_t>& fields,
                                       radio_software software) {
  data_set set = sent;
  const item_ref item = find_item(set, outcome.code);
  read_state read{software};
  start_from_sent(set, p, fields);
  const bool taken = receive_values(item, outcome.read_back, read);
  if (taken && item.entry + 1 < item.row->entries && item.row->transmit) {
    const item_ref next = item.at_entry(item.entry + 1);
    char text[command_buffer_size] = {};
    if (next.row->transmit(text, next, software) != transmit_result::failed)
      receive_values(next, numbers_of(text), read);
  }
  if (!taken) return std::nullopt;
  for (const record_id r : all_records) set.take_radio_copy(r);
  return listed_values(set, p, fields);
}

// The name the item is listed under, else "item CODE".
std::string named(const item_outcome& item) {
  return item.listed_name ? item.listed_name : "item " + item.code;
}

std::string or_blank(const std::string& text) { return text.empty() ? "(blank)" : text; }

// The two sides of a difference: as the page shows them, with the integers when
// the page shows both alike; as integers where the page cannot show them.
struct sides {
  std::string sent, read_back;
};
sides sides_of(const item_outcome& item) {
  sides s{item.sent_shown ? or_blank(*item.sent_shown) : joined(item.sent), ""};
  if (item.verified == verify_result::unread)
    s.read_back = "could not be read back";
  else if (item.read_back_shown)
    s.read_back = or_blank(*item.read_back_shown);
  else
    s.read_back = (item.sent_shown ? "cannot be shown: " : "") + joined(item.read_back);
  if (item.read_back_shown && item.sent_shown == item.read_back_shown) {
    s.sent += " (" + joined(item.sent) + ")";
    s.read_back += " (" + joined(item.read_back) + ")";
  }
  return s;
}

}  // namespace

void show_difference(const data_set& set, item_outcome& item, radio_software software) {
  const field_place at = item.field ? place_of(*item.field) : field_place{};
  const item_ref ref = find_item(item.code);
  if (at.page < 0 || !ref) return;
  const std::vector<std::size_t> fields = fields_of(ref, at.page);
  item.sent_shown = listed_values(set, at.page, fields);
  if (item.sent_shown && item.verified == verify_result::differs)
    item.read_back_shown = shown_reply(set, item, at.page, fields, software);
}

verify_result compare_read_back(const item_outcome& item, int16_t link_result,
                                const std::vector<int32_t>& returned) {
  if (link_result != LINK_OK || returned.empty()) return verify_result::unread;
  return returned == item.sent ? verify_result::sent_back : verify_result::differs;
}

std::optional<run_result> verify_radio(const run_view& view, radio_session& radio,
                                       const data_set& set, run_outcome& run) {
  const bool identity_known = run.find(unit_identity_item) != nullptr;
  item_count progress{0, identity_known ? 0 : 1};
  for (const item_outcome& item : run.items) progress.total += went_out(item);
  link_watch watch(radio);
  int column = 10;
  bool all_sent_back = true;
  for (item_outcome& item : run.items) {
    if (!went_out(item)) continue;
    if (progress.done % 5 == 0) view.link.dot(column++);
    const link_reply reply = ask_item(radio, find_item(item.code));
    item.read_back = reply.result == LINK_OK ? numbers_of(reply.text) : std::vector<int32_t>{};
    item.verified = compare_read_back(item, reply.result, item.read_back);
    if (item.verified != verify_result::sent_back) show_difference(set, item, radio.software());
    all_sent_back = all_sent_back && item.verified == verify_result::sent_back;
    if (os::end_signal()) return std::nullopt;
    view.item_done(++progress.done, progress.total);
    if (!watch.item_done(view, item)) return std::nullopt;
    if (view.cancelled()) return run_result::cancelled;
  }
  // The identity says which radio holds what was sent; whatever comes of it, the
  // items are verified.
  if (!identity_known) {
    run.items.push_back(read_identity(radio));
    view.item_done(++progress.done, progress.total);
  }
  return all_sent_back ? run_result::done : run_result::failed;
}

const char* verify_said(const run_outcome& run, bool verify) {
  if (!verify || !run.exchanged_all) return "";
  for (const item_outcome& item : run.items)
    if (went_out(item) && item.verified != verify_result::sent_back) return "failed";
  return "passed";
}

std::string difference_line(const item_outcome& item) {
  const sides s = sides_of(item);
  return item.page + ": " + named(item) + " (" + item.code + "): " + s.sent + " -> " + s.read_back;
}

std::string difference_row(const item_outcome& item) {
  const sides s = sides_of(item);
  const std::string name = named(item);
  const std::string values = kit::utf8_to_cp437("  " + s.sent + " -> " + s.read_back);
  std::string row =
      " " + std::string(name_columns - std::min(name.size(), name_columns), ' ') + name + values;
  if (row.size() > window_columns) row = " " + name + values;
  if (row.size() > window_columns) row = row.substr(0, window_columns - 3) + "...";
  return row;
}
