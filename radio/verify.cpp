#include "radio/verify.h"

#include "convert/item_table.h"
#include "link/protocol.h"
#include "os/signals.h"
#include "radio/identity.h"
#include "radio/items.h"

namespace {

// Whether the item's change went out and the radio acknowledged it.
bool went_out(const item_outcome& item) { return item.result == LINK_OK && !item.sent.empty(); }

std::string joined(const std::vector<int32_t>& values) {
  std::string text;
  for (int32_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

}  // namespace

verify_result compare_read_back(const item_outcome& item, int16_t link_result,
                                const std::vector<int32_t>& returned) {
  if (link_result != LINK_OK || returned.empty()) return verify_result::unread;
  return returned == item.sent ? verify_result::sent_back : verify_result::differs;
}

int16_t verify_radio(const run_view& view, radio_session& radio, run_outcome& run) {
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
    all_sent_back = all_sent_back && item.verified == verify_result::sent_back;
    if (os::end_signal()) return -1;
    view.item_done(++progress.done, progress.total);
    if (!watch.item_done(view, *item.field)) return -1;
    if (view.cancelled()) return RUN_CANCELLED;
  }
  // The identity says which radio holds what was sent; whatever comes of it, the
  // items are verified.
  if (!identity_known) {
    run.items.push_back(read_identity(radio));
    view.item_done(++progress.done, progress.total);
  }
  return all_sent_back ? 1 : 0;
}

const char* verify_said(const run_outcome& run, bool verify) {
  if (!verify || !run.exchanged_all) return "";
  for (const item_outcome& item : run.items)
    if (went_out(item) && item.verified != verify_result::sent_back) return "failed";
  return "passed";
}

std::string difference_line(const item_outcome& item) {
  const std::string name = item_name_of(*item.field);
  const std::string returned =
      item.verified == verify_result::unread ? "could not be read back" : joined(item.read_back);
  return item.page + ": " + name + " (" + item.code + "): " + joined(item.sent) + " -> " + returned;
}
