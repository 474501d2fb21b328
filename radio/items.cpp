#include "radio/items.h"

#include <cstdio>
#include <string>

#include "convert/reply.h"
#include "link/message_log.h"
#include "link/protocol.h"
#include "pages/catalogue.h"

namespace {

constexpr int silent_items_allowed = 2;

bool in_groups(int16_t group) {
  return group == GROUP_UNIT || group == GROUP_FLEET || group == GROUP_NETWORK;
}

}  // namespace

page_range group_pages(int16_t group) {
  int first = 0;
  while (first < page_count && form_specs[first].group != group) ++first;
  int end = first;
  while (end < page_count && form_specs[end].group == group) ++end;
  return {first, end};
}

page_range all_group_pages() {
  const int first = group_pages(GROUP_UNIT).first;
  int end = first;
  for (int p = first; p < page_count; ++p)
    if (in_groups(form_specs[p].group)) end = p + 1;
  return {first, end};
}

item_ref item_of(const field_spec& field) {
  return field.item[0] ? find_item(field.item) : item_ref{};
}

int count_items(bool (*exchanged)(const radio_item&)) {
  int n = 0;
  const page_range pages = all_group_pages();
  for (int p = pages.first; p < pages.end; ++p)
    for (const field_spec* f = form_specs[p].fields; f->place; ++f)
      if (const item_ref item = item_of(*f); item && exchanged(*item.row)) ++n;
  return n;
}

const char* logged_name(const field_spec* fields, int index) {
  if (const char* own = log_name_of(fields[index])) return own;
  if (const item_ref item = item_of(fields[index]); item && item.row->name) return item.row->name;
  const field_spec* named = named_field_at_or_before(fields, index);
  return named ? log_name_of(*named) : nullptr;
}

item_outcome outcome_for(int page, int index, const item_ref& item) {
  item_outcome o{&form_specs[page].fields[index], 0};
  o.code = item.code();
  o.page = form_specs[page].title;
  o.listed_name = logged_name(form_specs[page].fields, index);
  return o;
}

std::vector<int32_t> numbers_of(std::string_view text) {
  reply_values list{};
  std::vector<int32_t> values;
  if (!conv_ascii_radio_data(text, list)) return values;
  for (std::size_t k = 0; k < list.size() && list[k] != end_marker; ++k) values.push_back(list[k]);
  return values;
}

item_outcome outcome_showing(const item_ref& item) {
  const std::string code = item.code();
  for (int p = 0; p < page_count; ++p)
    for (int i = 0; form_specs[p].fields[i].place; ++i)
      if (code == form_specs[p].fields[i].item) return outcome_for(p, i, item);
  item_outcome none{nullptr, 0};
  none.code = code;
  return none;
}

link_reply ask_item(radio_session& radio, const item_ref& item) {
  char command[command_buffer_size];
  std::snprintf(command, sizeof command, "%sd\r", item.code().c_str());
  return radio.exchange(command);
}

link_watch::link_watch(radio_session& radio) : radio_(radio), received_(radio.port().received()) {}

bool link_watch::item_done(const run_view& view, const field_spec& item) {
  if (radio_.said_lost(view.link)) return false;
  const uint32_t received = radio_.port().received();
  silent_items_ = received == received_ ? silent_items_ + 1 : 0;
  received_ = received;
  if (silent_items_ <= silent_items_allowed) return true;
  const std::string text = std::string("The radio stopped answering after ") + item_name_of(item);
  view.notice(text.c_str());
  return false;
}

bool open_logs(const run_view& view, std::initializer_list<int> slots) {
  bool all = true;
  for (int slot : slots) {
    if (open_message_file(slot)) continue;
    all = false;
    view.link.problem(link_problem::log_not_opened, file_name[slot]);
  }
  return all;
}
