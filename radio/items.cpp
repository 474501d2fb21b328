#include "radio/items.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "convert/reply.h"
#include "link/protocol.h"
#include "os/signals.h"
#include "pages/catalogue.h"

namespace {

constexpr int silent_items_allowed = 2;

// The place of the field that shows each item, by its code: runs look every item
// up, so the pages are indexed once.
field_place place_showing(const std::string& code) {
  static const auto index = [] {
    std::unordered_map<std::string, field_place> places;
    for (int p = 0; p < page_count; ++p)
      for (int i = 0; i < form_specs[p].field_count; ++i)
        if (form_specs[p].fields[i].item[0])
          places.emplace(form_specs[p].fields[i].item, field_place{p, i});
    return places;
  }();
  const auto at = index.find(code);
  return at == index.end() ? field_place{} : at->second;
}

// The pages that show the items of the groups, first to end (exclusive).
struct page_range {
  int first, end;
};
page_range pages_of(std::initializer_list<int16_t> groups) {
  const auto in_groups = [&groups](int p) {
    return std::find(groups.begin(), groups.end(), form_specs[p].group) != groups.end();
  };
  page_range pages{0, 0};
  while (pages.first < page_count && !in_groups(pages.first)) ++pages.first;
  for (int p = pages.first; p < page_count; ++p)
    if (in_groups(p)) pages.end = p + 1;
  return pages;
}

// The screen's progress over the pages of a part of a run: a dot at the next
// column for every field whose index on its page is a multiple of 5, radio item or
// not, as the walk passes it, from column 10.
class progress_dots {
 public:
  progress_dots(const run_view& view, page_range pages)
      : view_(view), end_(pages.end), at_{pages.first, 0} {}
  // Passes the fields up to the one at `to`, that one included.
  void reach(field_place to) {
    while (at_.page < end_ &&
           (at_.page < to.page || (at_.page == to.page && at_.index <= to.index)))
      pass();
  }
  // Passes the rest of the pages.
  void finish() {
    while (at_.page < end_) pass();
  }

 private:
  void pass() {
    if (at_.index < form_specs[at_.page].field_count) {
      if (at_.index % 5 == 0) view_.link.dot(column_++);
      ++at_.index;
    } else {
      at_ = {at_.page + 1, 0};
    }
  }
  const run_view& view_;
  int end_;
  field_place at_;
  int column_ = 10;
};

// Whether the item is one of the groups' and the walk exchanges it.
bool walked(const radio_item& row, std::initializer_list<int16_t> groups, const item_walk& walk) {
  return std::find(groups.begin(), groups.end(), row.group) != groups.end() && walk.exchanged(row);
}

// Walks one part: as walk_items.
run_result walk_part(const run_view& view, std::initializer_list<int16_t> groups, data_set& set,
                     const item_walk& walk, item_count& progress, link_watch& watch,
                     std::vector<item_outcome>& items) {
  progress_dots dots(view, pages_of(groups));
  for (const radio_item& row : radio_items()) {
    if (!walked(row, groups, walk)) continue;
    for (int k = 0; k < std::max<int>(row.entries, 1); ++k) {
      const item_ref item{&row, k, &set};
      const field_place place = place_showing(item.code());
      if (place.page < 0 || !walk.takes(item)) continue;
      dots.reach(place);
      items.push_back(walk.exchange(item));
      if (os::end_signal()) return run_result::failed;
      view.item_done(++progress.done, progress.total);
      if (!watch.item_done(view, items.back()) || walk.ends(items.back()))
        return run_result::failed;
      if (view.cancelled()) return run_result::cancelled;
    }
  }
  dots.finish();
  return run_result::done;
}

}  // namespace

item_ref item_of(const field_spec& field) {
  return field.item[0] ? find_item(field.item) : item_ref{};
}

const field_spec* field_showing(const item_ref& item) {
  const field_place at = place_showing(item.code());
  return at.page < 0 ? nullptr : &form_specs[at.page].fields[at.index];
}

const char* logged_name(const field_spec* fields, int index) {
  if (const char* own = log_name_of(fields[index])) return own;
  if (const item_ref item = item_of(fields[index]); item && item.row->name) return item.row->name;
  const field_spec* named = named_field_at_or_before(fields, index);
  return named ? log_name_of(*named) : nullptr;
}

std::vector<int32_t> numbers_of(std::string_view text) {
  reply_values list{};
  std::vector<int32_t> values;
  if (!conv_ascii_radio_data(text, list)) return values;
  for (std::size_t k = 0; k < list.size() && list[k] != end_marker; ++k) values.push_back(list[k]);
  return values;
}

item_outcome outcome_of(const item_ref& item) {
  item_outcome o{nullptr, 0};
  o.code = item.code();
  const field_place at = place_showing(o.code);
  if (at.page < 0) return o;
  o.field = &form_specs[at.page].fields[at.index];
  o.page = form_specs[at.page].title;
  o.listed_name = logged_name(form_specs[at.page].fields, at.index);
  return o;
}

bool receive_values(const item_ref& item, const std::vector<int32_t>& values, read_state& read) {
  reply_values reply{};
  if (!item.row->receive || values.size() >= reply.size()) return false;
  std::copy(values.begin(), values.end(), reply.begin());
  reply[values.size()] = end_marker;
  return item.row->receive(reply.data(), item, read);
}

link_reply ask_item(radio_session& radio, const item_ref& item) {
  char command[command_buffer_size];
  std::snprintf(command, sizeof command, "%sd\r", item.code().c_str());
  return radio.exchange(command);
}

link_watch::link_watch(radio_session& radio) : radio_(radio), received_(radio.port().received()) {}

bool link_watch::item_done(const run_view& view, const item_outcome& item) {
  if (radio_.said_lost(view.link)) return false;
  const uint32_t received = radio_.port().received();
  silent_items_ = received == received_ ? silent_items_ + 1 : 0;
  received_ = received;
  if (silent_items_ <= silent_items_allowed) return true;
  const std::string text = "The radio stopped answering after " + item_name(item);
  view.notice(text.c_str());
  return false;
}

std::string item_name(const item_outcome& item) {
  return item.field ? item_name_of(*item.field) : item.code;
}

run_result walk_items(const run_view& view, radio_session& radio, data_set& set, walk_parts parts,
                      const item_walk& walk, std::vector<item_outcome>& items) {
  item_count progress{0, 0};
  for (const auto& groups : parts)
    for (const radio_item& row : radio_items())
      if (walked(row, groups, walk))
        for (int k = 0; k < std::max<int>(row.entries, 1); ++k) {
          const item_ref item{&row, k};
          progress.total += place_showing(item.code()).page >= 0 && walk.takes(item);
        }
  link_watch watch(radio);
  for (const auto& groups : parts)
    if (const run_result result = walk_part(view, groups, set, walk, progress, watch, items);
        result != run_result::done)
      return result;
  return run_result::done;
}

bool open_logs(const run_view& view, message_logs& logs, std::initializer_list<int> slots) {
  bool all = true;
  for (int slot : slots) {
    if (logs.open(slot)) continue;
    all = false;
    view.link.problem(link_problem::log_not_opened, file_name[slot]);
  }
  return all;
}
