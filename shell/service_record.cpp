#include "shell/service_record.h"

#include <cstring>
#include <memory>

#include "data/records.h"
#include "files/datafile.h"
#include "journal/sha256.h"
#include "kit/status.h"
#include "link/protocol.h"
#include "link/serial.h"
#include "pages/whole_set.h"
#include "radio/program_run.h"
#include "shell/settings.h"

namespace {

constexpr char off[] = "off";
constexpr char identity_item[] = "43";  // manufacturer, model and serial number

}  // namespace

std::string journal_path() {
  const std::string& set = settings.journal;
  if (set == off) return {};
  if (set.empty()) return journal::default_path();
  if (set[0] == '/') return set;
  const std::size_t slash = settings.file.find_last_of('/');
  return (slash == std::string::npos ? std::string() : settings.file.substr(0, slash + 1)) + set;
}

journal::run_record record_of(const run_facts& facts, const run_outcome& run,
                              const std::vector<uint8_t>& image) {
  journal::run_record r;
  r.kind = facts.kind;
  r.port = facts.port;
  r.device = facts.device;
  r.data_file = facts.data_file;
  r.access_level = facts.access_level;
  r.radio_type = facts.radio_type;
  r.software_version = facts.software_version;
  const uint8_t* unit_copy = unit[facts.copy];
  r.manufacturer = get_i16(unit_copy + unit_field::manufacturer_code);
  r.serial = get_i32(unit_copy + unit_field::serial_number);
  r.ident = get_i16(unit_copy + unit_field::own_indiv);
  r.identity_read = false;  // until the run's own items show item 43 read
  r.image = image;
  r.image_sha256 = journal::sha256_hex(image);
  const bool read = r.kind == "read";
  bool asked_type = false;
  for (const item_outcome& item : run.items) {
    const bool type_query = !read && item.field == radio_type_field();
    asked_type = asked_type || (type_query && item.result == LINK_OK);
    if (type_query && !item_failed(item)) continue;  // asked, not programmed
    if (item.result == LINK_OK) {
      ++(read ? r.read : item.unchanged ? r.unchanged : r.changed);
      if (std::strcmp(item.field->item, identity_item) == 0) r.identity_read = true;
    } else if (item.result == LINK_NOT_HELD && !item.change_refused) {
      ++r.skipped;
    }
    // An exchange that failed, a change refused, or one the read-back did not return.
    const bool verify_failed =
        item.verified == verify_result::differs || item.verified == verify_result::unread;
    if (item_failed(item) || item.change_refused || verify_failed) {
      ++r.failed;
      const char* name = log_name_of(*item.field);
      r.failures.push_back({item.field->item, name ? name : "", item.result});
    }
  }
  // A programming run that a known radio type let on to the whole-set check, and
  // that went no further, was stopped by the check: the items failing it (on the
  // data set as it still is) are its failed items, with no exchange's result.
  if (!read && run.result != 1 && asked_type && facts.radio_type && run.items.size() == 1)
    for (const set_failure& f : whole_set_failures()) {
      ++r.failed;
      r.failures.push_back({f.item, f.name, 0});
    }
  r.verify = facts.verify;
  r.outcome = facts.outcome;
  return r;
}

std::string keep_record(journal::run_record r) {
  const std::string path = journal_path();
  if (path.empty()) return {};
  journal::stamp(r);
  std::string error;
  const std::unique_ptr<journal::service_record> db = journal::service_record::open(path, error);
  if (db) db->add(r, error);
  return error;
}

void record_screen_run(int code, const radio_link& link, int16_t level,
                       const DataSet& data) {
  const bool read = code == 201;
  const int copy = read ? 1 : 0;
  const run_facts facts{read ? "read" : "program",
                        "com" + std::to_string(link.port),
                        com_device(link.port),
                        read ? "" : data.file,
                        level,
                        get_i16(unit[copy] + unit_field::radio_type),
                        link.session.software().version,
                        copy,
                        link.last.result == 1               ? "ok"
                        : link.last.result == RUN_CANCELLED ? "cancelled"
                                                            : "failed",
                        ""};
  const auto image = build_data_file(copy);
  const std::string why = keep_record(record_of(facts, link.last, {image.begin(), image.end()}));
  if (!why.empty()) info(1, "The run is not in the service record: %s", why.c_str());
}
