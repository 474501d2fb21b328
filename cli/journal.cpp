#include "cli/journal.h"

#include <cstdint>
#include <vector>

#include "cli/outcome.h"
#include "cli/radio_job.h"
#include "convert/radio_software.h"
#include "data/records.h"
#include "journal/sha256.h"
#include "link/protocol.h"
#include "radio/program_run.h"
#include "shell/settings.h"

namespace cli {

namespace {

constexpr char off[] = "off";

// The database's path: the setting, one relative to the folder of the settings
// file, or the default; empty when off.
std::string journal_path() {
  const std::string& set = settings.journal;
  if (set == off) return {};
  if (set.empty()) return journal::default_path();
  if (set[0] == '/') return set;
  const std::size_t slash = settings.file.find_last_of('/');
  return (slash == std::string::npos ? std::string() : settings.file.substr(0, slash + 1)) + set;
}

}  // namespace

std::unique_ptr<journal::service_record> open_journal(bool tell_off) {
  const std::string path = journal_path();
  if (path.empty()) {
    if (tell_off) complain("the service record is off ([journal] path = off)");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<journal::service_record> db = journal::service_record::open(path, error);
  if (!db) complain("cannot open the service record: %s", error.c_str());
  return db;
}

journal::run_record record_of(const run_summary& s, const radio_port& port,
                              const port_outcome& outcome, const run_outcome& run,
                              const std::vector<uint8_t>& image) {
  journal::run_record r;
  r.kind = s.kind;
  r.port = port.name;
  r.device = port.device;
  r.data_file = s.data_file;
  r.access_level = s.access_level;
  r.radio_type = outcome.radio_type;
  r.software_version = rd_sw_version;
  r.manufacturer = get_i16(&unit[0][unit_field::manufacturer_code]);
  r.serial = get_i32(&unit[0][unit_field::serial_number]);
  r.ident = get_i16(&unit[0][unit_field::own_indiv]);
  r.image = image;
  r.image_sha256 = journal::sha256_hex(image);
  for (const item_outcome& item : run.items) {
    if (s.kind != std::string("read") && item.field == radio_type_field()) continue;  // asked
    if (item.result == LINK_OK) {
      ++(s.kind == std::string("read") ? r.read : item.unchanged ? r.unchanged : r.changed);
    } else if (item.result == LINK_NOT_HELD) {
      ++r.skipped;
    } else {
      ++r.failed;
      const char* name = log_name_of(*item.field);
      r.failures.push_back({item.field->item, name ? name : ""});
    }
  }
  r.verify = s.verify;
  r.outcome = s.ok ? "ok" : "failed";
  return r;
}

void keep_record(journal::run_record r) {
  if (settings.journal == off) return;
  journal::stamp(r);
  std::string error;
  const std::unique_ptr<journal::service_record> db =
      journal::service_record::open(journal_path(), error);
  if (!db || !db->add(r, error)) say("warning: the run is not in the service record: " + error);
}

}  // namespace cli
