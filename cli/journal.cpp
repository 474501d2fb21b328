#include "cli/journal.h"

#include "cli/outcome.h"
#include "journal/service_record.h"
#include "shell/service_record.h"

namespace cli {

std::unique_ptr<journal::store> open_journal(const Settings& settings, bool tell_off, int* moved) {
  const journal::store_place place = journal_place(settings);
  const std::string& path = place.path;
  if (path.empty()) {
    if (tell_off) complain("the service record is off ([journal] path = off)");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<journal::store> db = journal::open_store(place, error);
  if (!db) {
    complain("cannot open the service record: %s", error.c_str());
    return db;
  }
  const int sent = journal::add_spooled(*db, path, error);
  if (moved) *moved = sent;
  if (sent < 0)
    complain("warning: runs waiting in %s are not in the service record yet: %s",
             journal::spool_path(path).c_str(), error.c_str());
  return db;
}

std::optional<journal::run_record> find_run(journal::store& db, int64_t id) {
  std::string error;
  std::optional<journal::run_record> r = db.find(id, error);
  if (r) return r;
  if (error.empty())
    complain("the service record has no run %lld", static_cast<long long>(id));
  else
    complain("cannot read the service record: %s", error.c_str());
  return r;
}

bool has_before_image(const journal::run_record& r) {
  if (!r.before_image.empty()) return true;
  const long long id = static_cast<long long>(r.id);
  if (r.kind == journal::text_of(journal::run_kind::read))
    complain("run %lld is a read: it changed nothing, and keeps no image of the radio before it",
             id);
  else
    complain(
        "run %lld keeps no image of what the radio held before it: it read no item that it "
        "programs, or it was recorded before such images were kept",
        id);
  return false;
}

}  // namespace cli
