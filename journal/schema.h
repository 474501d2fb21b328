// The service record's SQL as each store speaks it, made from the column table
// (journal/record_columns.h): the migrations that build the tables, the INSERT
// of a record, the SELECTs of history, of one record and of the records in
// order, each with its parameters in the order they appear. A store binds them
// by name (SQLite's :name) or by number (PostgreSQL's $n), as its dialect says,
// and reads a row back with read_run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "journal/record.h"
#include "journal/record_columns.h"

namespace journal {

// How a store's SQL differs from another's.
struct dialect {
  const char* integer;  // the type of every whole number and flag
  const char* blob;     // the type of a byte string
  const char* id;       // the declaration of runs' id
  // What keeps a run's failed items in the order they were added, and its
  // declaration when the store does not give one of its own (SQLite's rowid).
  const char* item_order;
  const char* item_order_declared;
  bool numbered;  // parameters $1, $2, ... rather than :name
};

extern const dialect sqlite_dialect, postgres_dialect;

// A value bound to a parameter.
using sql_value = std::variant<int64_t, std::string, std::vector<uint8_t>>;

struct parameter {
  std::string name;
  sql_value value;
};

// A statement and the values of its parameters, in the order of their numbers.
struct query {
  std::string sql;
  std::vector<parameter> parameters;
};

// The SQL that takes a database of schema version v to v + 1.
std::string migration_sql(const dialect& d, int v);

// The INSERT of a record's run (its id given by the store), and of one of its
// failed items.
query insert_run(const dialect& d, const run_record& r);
query insert_failed_item(const dialect& d, int64_t run, const failed_item& item);

// The runs the filter takes, newest first, without their images, and their
// failed items (the run's id first), by run and in the order added.
query history_runs(const dialect& d, const history_filter& f);
query history_items(const dialect& d, const history_filter& f);

// The whole runs whose ids follow after, at most limit of them, oldest first,
// and their failed items; one run whole when limit is 1 and after is its id - 1.
query runs_after(const dialect& d, int64_t after, int limit);
query items_after(const dialect& d, int64_t after, int limit);

// The runs one SELECT takes, and their failed items by another; whole: with
// their images.
struct selection {
  query runs, items;
  bool whole;
};

// The newest run on each radio but serial whose newest run with a known number
// gives it the number n.
selection number_holders(const dialect& d, const fleet_ident& n, int64_t serial);
// The newest programming run that ended ok on each radio, of those that came
// from a template named name; and the newest run of any kind that ended ok on
// each radio that a template named name ever programmed, whole.
selection template_programs(const dialect& d, const std::string& name);
selection template_last_runs(const dialect& d, const std::string& name);

// The link of the newest run: its chain_sha256.
std::string newest_link_sql();

// The UPDATE that gives a run r.id the link r holds.
query update_link(const dialect& d, const run_record& r);

// The table that notes each migration made, with its time, and the INSERT of one.
std::string migrations_table_sql(const dialect& d);
query note_migration(const dialect& d, int version, const std::string& time);

// Gives each record the failed items of its run, which come by run and in order.
void give_failures(std::vector<run_record>& records,
                   std::vector<std::pair<int64_t, failed_item>>& items);

// Whether a SELECT reads the column: one that reads whole records reads them all.
template <class R>
bool selected(const column<R>& c, bool whole) {
  return whole || c.use != column_use::found;
}

// The record of a row that a SELECT above stands on, its columns read from
// `from` on; row.read(at, value) reads column at into value, for every type of
// member the column table holds.
template <class R, class Row>
R read_row(const Row& row, std::span<const column<R>> columns, bool whole, int from = 0) {
  R r;
  int at = from;
  for (const column<R>& c : columns)
    if (selected(c, whole)) std::visit([&](auto m) { row.read(at++, r.*m); }, c.member);
  return r;
}

}  // namespace journal
