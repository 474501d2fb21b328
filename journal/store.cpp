#include "journal/store.h"

#include <sys/stat.h>

#include <cerrno>

#include "journal/pg_store.h"
#include "journal/service_record.h"

namespace journal {

std::unique_ptr<store> open_store(const store_place& place, std::string& error) {
  if (!place.url.empty()) return pg_store::open(place.url, error);
  return service_record::open(place.path, error);
}

int add_spooled(store& db, const std::string& path, std::string& error) {
  const std::string spool = spool_path(path);
  struct stat st {};
  if (lstat(spool.c_str(), &st) != 0 && errno == ENOENT) return 0;
  const std::unique_ptr<service_record> waiting = service_record::open(spool, error);
  return waiting ? waiting->move_into(db, error) : -1;
}

}  // namespace journal
