#include "cli/journal.h"

#include "cli/outcome.h"
#include "shell/service_record.h"

namespace cli {

std::unique_ptr<journal::service_record> open_journal(const Settings& settings, bool tell_off) {
  const std::string path = journal_path(settings);
  if (path.empty()) {
    if (tell_off) complain("the service record is off ([journal] path = off)");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<journal::service_record> db = journal::service_record::open(path, error);
  if (!db) {
    complain("cannot open the service record: %s", error.c_str());
    return db;
  }
  if (journal::add_spooled(*db, path, error) < 0)
    complain("warning: runs waiting in %s are not in the service record yet: %s",
             journal::spool_path(path).c_str(), error.c_str());
  return db;
}

}  // namespace cli
