#include "cli/journal.h"

#include "cli/outcome.h"
#include "journal/service_record.h"
#include "shell/service_record.h"

namespace cli {

std::unique_ptr<journal::store> open_journal(const Settings& settings, bool tell_off,
                                             int* moved) {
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

}  // namespace cli
