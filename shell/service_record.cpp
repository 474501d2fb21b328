#include "shell/service_record.h"

#include <memory>
#include <optional>

#include "data/records.h"
#include "files/datafile.h"
#include "journal/sha256.h"
#include "kit/status.h"
#include "link/protocol.h"
#include "link/serial.h"
#include "pages/whole_set.h"
#include "radio/held_before.h"
#include "radio/identity.h"
#include "radio/tally.h"
#include "radio/verify.h"
#include "shell/number_holders.h"
#include "shell/settings.h"

namespace {

constexpr char off[] = "off";
constexpr char own_number_item[] = "2";

// The values the radio holds of an item after the run: a read's reply, or the
// change a programming run sent (and a read-back, when there was one, found) or
// found held already; none when the run did not learn them.
const std::vector<int32_t>* held_values(const item_outcome& item, bool read) {
  if (item.result != LINK_OK) return nullptr;
  if (read || item.unchanged) return &item.read;
  return item.sent.empty() || read_back_failed(item) ? nullptr : &item.sent;
}

// The radio's own individual number as the run leaves it, and the fleet it is a
// number of: the values the radio holds of the fleet items and of the number,
// taken in that order through their receive conversions as a read takes them, in
// a data set of its own; all 0 when the run did not learn the number.
journal::fleet_ident own_number(const run_outcome& run, bool read) {
  const item_outcome* own = run.find(own_number_item);
  if (!own || !held_values(*own, read)) return {};
  data_set scratch;
  read_state state{};
  for (const item_outcome& item : run.items)
    if (const item_ref ref = find_item(scratch, item.code); ref && ref.row->group == GROUP_FLEET)
      if (const std::vector<int32_t>* values = held_values(item, read))
        receive_values(ref, *values, state);
  const item_ref number = find_item(scratch, own_number_item);
  if (!receive_values(number, *held_values(*own, read), state)) return {};
  return fleet_ident_of(scratch, copy::radio);
}

// How a screen program's run ended, as its record says it.
journal::run_end run_end_of(run_result result) {
  switch (result) {
    case run_result::done: return journal::run_end::ok;
    case run_result::cancelled: return journal::run_end::cancelled;
    case run_result::failed: break;
  }
  return journal::run_end::failed;
}

// The failed items of a run, each with why: an exchange that failed, a change
// refused, or one the read-back did not return; then the items failing the
// check that stopped a programming run, with no exchange's result.
std::vector<journal::failed_item> failures_of(const run_outcome& run, bool read) {
  std::vector<journal::failed_item> failures;
  for (const item_outcome& item : run.items) {
    if (!counted(item, read) ||
        !(item_failed(item) || item.change_refused || read_back_failed(item)))
      continue;
    const char* name = item.field ? log_name_of(*item.field) : nullptr;
    failures.push_back({item.code, name ? name : "", item.result});
  }
  for (const set_failure& f : run.check_failures) failures.push_back({f.item, f.name, 0});
  return failures;
}

// After a read, on the status line: that the record gives the radio's number to
// another radio too.
void say_holder(const Settings& settings, const journal::run_record& r) {
  const journal::fleet_ident n{r.fleet_prefix, r.fleet_number, r.ident};
  if (const std::optional<journal::run_record> other = recorded_holder(settings, n, r.serial))
    info(1, "Number %d of fleet %d/%d is recorded for serial %lld too", n.ident, n.prefix, n.fleet,
         static_cast<long long>(other->serial));
}

}  // namespace

std::string journal_path(const Settings& settings) {
  const std::string& set = settings.journal;
  if (set == off) return {};
  if (set.empty()) return journal::default_path();
  if (set[0] == '/') return set;
  const std::size_t slash = settings.file.find_last_of('/');
  return (slash == std::string::npos ? std::string() : settings.file.substr(0, slash + 1)) + set;
}

journal::store_place journal_place(const Settings& settings) {
  const std::string path = journal_path(settings);
  return {path, path.empty() ? "" : settings.journal_url};
}

journal::run_record record_of(const run_facts& facts, const run_outcome& run,
                              const std::vector<uint8_t>& image) {
  const bool read = facts.kind == journal::run_kind::read;
  const std::optional<unit_identity> identity = identity_of(run);
  const item_tally t = tally_of(run, read);
  const journal::fleet_ident number = own_number(run, read);
  journal::run_record r = {.time = {},  // stamped when the record is kept
          .user = {},
          .host = {},
          .port = facts.port,
          .device = facts.device,
          .kind = journal::text_of(facts.kind),
          .radio_type = facts.radio_type,
          .software_version = facts.software_version,
          .manufacturer = identity ? identity->manufacturer : 0,
          .serial = identity ? identity->serial : 0,
          .ident = number.ident,
          .fleet_prefix = number.prefix,
          .fleet_number = number.fleet,
          .access_level = facts.access_level,
          .data_file = facts.data_file,
          .image = image,
          .image_sha256 = journal::sha256_hex(image),
          .items = t.items,
          .read = t.read,
          .changed = t.changed,
          .unchanged = t.unchanged,
          .skipped = t.skipped,
          .failed = t.failed,
          .failures = failures_of(run, read),
          .verify = facts.verify,
          .outcome = journal::text_of(facts.outcome),
          .identity_read = identity.has_value(),
          .before_image = {},  // below
          .before_items = {},
          .restored_run = 0,
          .template_name = {},  // a programming run from a template file gives it
          .template_sha256 = {},
          .template_values = {},
          .reassigned = false,
          .chain_previous = {},  // linked when the record is added
          .chain_sha256 = {},
          .chain_version = 0};
  const radio_software software{static_cast<int16_t>(facts.software_version)};
  if (const std::optional<held_before> before = read ? std::nullopt : held_before_of(run, software)) {
    const auto held = build_data_file(before->values, copy::radio);
    r.before_image.assign(held.begin(), held.end());
    r.before_items = journal::before_items_text(before->items);
  }
  return r;
}

record_kept keep_record(const Settings& settings, journal::run_record r) {
  const journal::store_place place = journal_place(settings);
  const std::string& path = place.path;
  if (path.empty()) return {};
  journal::stamp(r);
  std::string error;
  if (const auto db = journal::open_store(place, error); db && db->add(r, error)) {
    // The records that waited go in after it; those that cannot wait on.
    std::string ignored;
    journal::add_spooled(*db, path, ignored);
    return {};
  }
  const std::string spool = journal::spool_path(path);
  std::string spool_error;
  const auto waiting = journal::service_record::open(spool, spool_error);
  if (waiting && waiting->add(r, spool_error)) return {error, spool};
  return {error, ""};
}

void record_screen_run(const Settings& settings, int code, const radio_link& link, int16_t level,
                       const DataSet& data) {
  const bool read = code == radio_read_code;
  const copy which = read ? copy::radio : copy::screen;
  const run_facts facts{read ? journal::run_kind::read : journal::run_kind::program,
                        "com" + std::to_string(link.port),
                        link.device(),
                        read ? "" : data.file,
                        level,
                        reported_type(link.last),
                        link.session.software().version,
                        run_end_of(link.last.result),
                        read ? "" : verify_said(link.last, link.program.verify)};
  const auto image = build_data_file(data.set, which);
  const journal::run_record r = record_of(facts, link.last, {image.begin(), image.end()});
  const record_kept kept = keep_record(settings, r);
  if (kept.why.empty()) {
    if (read && r.identity_read) say_holder(settings, r);
    return;
  }
  const std::string name = kept.spool.substr(kept.spool.find_last_of('/') + 1);
  const std::string said = kept.spool.empty()
                               ? "The run is not in the service record: " + kept.why
                               : "The run waits in " + name + " until the service record is free";
  // A reason too long for the line is left out rather than the whole message.
  info(1, "%s",
       said.size() <= status_width ? said.c_str() : "The run is not in the service record");
}
