#include "journal/store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "journal/pg_store.h"
#include "journal/schema.h"
#include "journal/service_record.h"

namespace journal {

std::unique_ptr<store> open_store(const store_place& place, std::string& error) {
  if (!place.url.empty()) return pg_store::open(place.url, error);
  return service_record::open(place.path, error);
}

std::optional<std::vector<run_record>> store::history(const history_filter& f,
                                                      std::string& error) {
  return select({history_runs(speaks(), f), history_items(speaks(), f), false}, error);
}

std::optional<std::vector<run_record>> store::records_after(int64_t after, int limit,
                                                            std::string& error) {
  return select({runs_after(speaks(), after, limit), items_after(speaks(), after, limit), true},
                error);
}

std::optional<run_record> store::find(int64_t id, std::string& error) {
  std::optional<std::vector<run_record>> found = records_after(id - 1, 1, error);
  if (!found || found->empty() || found->front().id != id) return std::nullopt;
  return std::move(found->front());
}

std::optional<std::vector<run_record>> store::number_holders(const fleet_ident& n,
                                                             int64_t serial, std::string& error) {
  return select(journal::number_holders(speaks(), n, serial), error);
}

std::optional<std::vector<template_radio>> store::template_radios(const std::string& name,
                                                                  std::string& error) {
  std::optional<std::vector<run_record>> programmed =
      select(template_programs(speaks(), name), error);
  if (!programmed) return std::nullopt;
  std::optional<std::vector<run_record>> last = select(template_last_runs(speaks(), name), error);
  if (!last) return std::nullopt;
  std::map<int64_t, run_record*> last_by_serial;
  for (run_record& r : *last) last_by_serial[r.serial] = &r;
  std::vector<template_radio> radios;
  for (run_record& p : *programmed) {
    // The programming run itself is among the runs that ended ok.
    const auto found = last_by_serial.find(p.serial);
    if (found == last_by_serial.end()) continue;
    radios.push_back({std::move(p), std::move(*found->second)});
  }
  std::sort(radios.begin(), radios.end(), [](const template_radio& a, const template_radio& b) {
    return a.programmed.serial < b.programmed.serial;
  });
  return radios;
}

int add_spooled(store& db, const std::string& path, std::string& error) {
  const std::string spool = spool_path(path);
  struct stat st {};
  if (lstat(spool.c_str(), &st) != 0 && errno == ENOENT) return 0;
  const std::unique_ptr<service_record> waiting = service_record::open(spool, error);
  return waiting ? waiting->move_into(db, error) : -1;
}

}  // namespace journal
