#include "shell/number_holders.h"

#include <memory>

#include "shell/service_record.h"

journal::fleet_ident fleet_ident_of(const data_set& set, copy which) {
  const std::size_t k = index_of(which);
  return {get_i16(set.fleet[k] + fleet_field::number_prefix),
          get_i16(set.fleet[k] + fleet_field::fleet_number),
          get_i16(set.unit[k] + unit_field::own_indiv)};
}

std::optional<journal::run_record> other_holder(journal::store& db, const journal::fleet_ident& n,
                                                int64_t serial, std::string& error) {
  if (n.ident == 0) return std::nullopt;  // no number to hold
  std::optional<std::vector<journal::run_record>> holders = db.number_holders(n, serial, error);
  if (!holders || holders->empty()) return std::nullopt;
  return std::move(holders->front());
}

std::string number_text(const journal::fleet_ident& n) {
  return "individual number " + std::to_string(n.ident) + " of fleet " + std::to_string(n.prefix) +
         "/" + std::to_string(n.fleet);
}

std::string day_of(const journal::run_record& r) { return r.time.substr(0, 10); }

std::optional<journal::run_record> recorded_holder(const Settings& settings,
                                                   const journal::fleet_ident& n, int64_t serial) {
  const journal::store_place place = journal_place(settings);
  if (place.path.empty() || n.ident == 0) return std::nullopt;
  std::string error;
  const std::unique_ptr<journal::store> db = journal::open_store(place, error);
  return db ? other_holder(*db, n, serial, error) : std::nullopt;
}
