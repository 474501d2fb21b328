#include "journal/schema.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <type_traits>

namespace journal {

namespace {

// The columns of runs, in the order of the table. A column added after the first
// version says the value that the records before it get.
constexpr column<run_record> runs[] = {
    {"id", &run_record::id, nullptr, 1, column_use::given},
    {"time", &run_record::time},
    {"user", &run_record::user},
    {"host", &run_record::host},
    {"port", &run_record::port},
    {"device", &run_record::device},
    {"kind", &run_record::kind},
    {"radio_type", &run_record::radio_type},
    {"software_version", &run_record::software_version},
    {"manufacturer", &run_record::manufacturer},
    {"serial", &run_record::serial},
    {"ident", &run_record::ident},
    {"access_level", &run_record::access_level},
    {"data_file", &run_record::data_file},
    {"image", &run_record::image, nullptr, 1, column_use::found},
    {"image_sha256", &run_record::image_sha256},
    {"items_read", &run_record::read},
    {"items_changed", &run_record::changed},
    {"items_unchanged", &run_record::unchanged},
    {"items_skipped", &run_record::skipped},
    {"items_failed", &run_record::failed},
    {"verify", &run_record::verify},
    {"outcome", &run_record::outcome},
    // Whether the manufacturer code and serial number were read from the radio
    // (the records of version 2 took them from the data set as the run left it).
    {"identity_read", &run_record::identity_read, "1", 3},
    // The items exchanged, as the run's table counted them (the records of
    // version 3 get what history listed for them, below).
    {"items_exchanged", &run_record::items, "0", 4},
    // The chain; the records of version 4 are linked when they are migrated.
    {"chain_previous", &run_record::chain_previous, "''", 5, column_use::chain},
    {"chain_sha256", &run_record::chain_sha256, "''", 5, column_use::chain},
    {"chain_version", &run_record::chain_version, "0", 5, column_use::chain},
    // What the radio held before a programming run (none for the records before
    // version 6), and the run a restore programmed back.
    {"before_image", &run_record::before_image, "''", 6, column_use::found},
    {"before_items", &run_record::before_items, "''", 6, column_use::found},
    {"restored_run", &run_record::restored_run, "0", 6},
    // The fleet of ident, and the template a programming run came from: the
    // records of version 6 know neither.
    {"fleet_prefix", &run_record::fleet_prefix, "0", 7},
    {"fleet_number", &run_record::fleet_number, "0", 7},
    {"template_name", &run_record::template_name, "''", 7},
    {"template_sha256", &run_record::template_sha256, "''", 7},
    {"template_values", &run_record::template_values, "''", 7},
    {"reassigned", &run_record::reassigned, "0", 7},
};

constexpr column<failed_item> failed_items[] = {
    {"code", &failed_item::code},
    {"name", &failed_item::name},
    // Why the item failed: the result of its exchange (0 for the records of
    // version 1, which did not keep it).
    {"result", &failed_item::result, "0", 2},
};

// besides[v] is what version v + 1 of the schema makes besides the columns of
// the tables that it adds.
const char* const besides[] = {
    "CREATE INDEX runs_by_time ON runs (time); CREATE INDEX runs_by_serial ON runs (serial); "
    "CREATE INDEX failed_items_by_run ON failed_items (run);",
    "",
    "",
    "UPDATE runs SET items_exchanged = "
    "CASE kind WHEN 'read' THEN items_read ELSE items_changed + items_unchanged END;",
    "CREATE INDEX runs_by_ident ON runs (ident);",
    "",
    "CREATE INDEX runs_by_fleet_ident ON runs (fleet_prefix, fleet_number, ident); "
    "CREATE INDEX runs_by_template ON runs (template_name);",
};
constexpr int last_version = static_cast<int>(std::size(besides));

consteval bool every_column_has_a_version() {
  for (const column<run_record>& c : runs)
    if (c.since < 1 || c.since > last_version || (c.since > 1) != (c.before != nullptr))
      return false;
  for (const column<failed_item>& c : failed_items)
    if (c.since < 1 || c.since > last_version || (c.since > 1) != (c.before != nullptr))
      return false;
  return true;
}
static_assert(every_column_has_a_version());

// A table of records of type R.
template <class R>
struct table {
  const char* name;
  bool of_run;  // its rows belong to a run: a key "run" names it
  std::span<const column<R>> columns;
};

constexpr table<run_record> runs_table{"runs", false, runs};
constexpr table<failed_item> failed_items_table{"failed_items", true, failed_items};

// A name as SQL takes it whatever it is: "user" is a word of PostgreSQL's own.
std::string quoted(const char* name) { return std::string("\"") + name + "\""; }

template <class R>
std::string declared(const dialect& d, const column<R>& c) {
  if (c.use == column_use::given) return d.id;
  const bool is_text = std::holds_alternative<std::string R::*>(c.member);
  const bool is_blob = std::holds_alternative<std::vector<uint8_t> R::*>(c.member);
  std::string type = is_text ? "TEXT" : is_blob ? d.blob : d.integer;
  type += " NOT NULL";
  if (c.before) type += std::string(" DEFAULT ") + c.before;
  return type;
}

// What version v of the schema does to table t: makes it with its first
// columns, or adds the columns of v.
template <class R>
void change(const dialect& d, const table<R>& t, int v, std::string& sql) {
  if (v == 1) {
    sql += std::string("CREATE TABLE ") + t.name + " (";
    const char* comma = "";
    if (t.of_run) {
      sql += std::string("run ") + d.integer + " NOT NULL REFERENCES runs (id) ON DELETE CASCADE";
      if (*d.item_order_declared) sql += std::string(", ") + d.item_order_declared;
      comma = ", ";
    }
    for (const column<R>& c : t.columns) {
      if (c.since != 1) continue;
      sql += comma + quoted(c.name) + " " + declared(d, c);
      comma = ", ";
    }
    sql += ");\n";
    return;
  }
  for (const column<R>& c : t.columns)
    if (c.since == v)
      sql += std::string("ALTER TABLE ") + t.name + " ADD COLUMN " + quoted(c.name) + " " +
             declared(d, c) + ";\n";
}

// Builds a query, each parameter added once and named or numbered as the
// dialect does.
class query_maker {
 public:
  explicit query_maker(const dialect& d) : d_(d) {}

  // The parameter's place in the SQL, its value added when it is new.
  std::string operator()(const std::string& name, sql_value value) {
    for (std::size_t k = 0; k < q_.parameters.size(); ++k)
      if (q_.parameters[k].name == name) return place(k);
    q_.parameters.push_back({name, std::move(value)});
    return place(q_.parameters.size() - 1);
  }
  query done(std::string sql) {
    q_.sql = std::move(sql);
    return std::move(q_);
  }

 private:
  std::string place(std::size_t k) const {
    return d_.numbered ? "$" + std::to_string(k + 1) : ":" + q_.parameters[k].name;
  }
  const dialect& d_;
  query q_;
};

template <class T>
sql_value value_of(const T& v) {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<uint8_t>>)
    return v;
  else
    return static_cast<int64_t>(v);
}

// An INSERT of a record into t, each value a parameter named as its column, the
// run first when t's rows belong to one.
template <class R>
query insert_into(const dialect& d, const table<R>& t, const R& r, int64_t run) {
  query_maker bind(d);
  std::string names, values;
  const auto add = [&](const char* name, sql_value v) {
    names += (names.empty() ? "" : ", ") + quoted(name);
    values += (values.empty() ? "" : ", ") + bind(name, std::move(v));
  };
  if (t.of_run) add("run", run);
  for (const column<R>& c : t.columns)
    if (c.use != column_use::given)
      std::visit([&](auto m) { add(c.name, value_of(r.*m)); }, c.member);
  return bind.done(std::string("INSERT INTO ") + t.name + " (" + names + ") VALUES (" + values +
                   ")");
}

// The columns a SELECT of t reads, in the order read_row takes them, each of
// the table `as`.
template <class R>
std::string select_list(const table<R>& t, bool whole, const char* as) {
  std::string list;
  for (const column<R>& c : t.columns)
    if (selected(c, whole)) list += (list.empty() ? "" : ", ") + (as + ("." + quoted(c.name)));
  return list;
}

// The condition on runs r that the filter makes: only those of what it sets,
// so that an index serves each.
std::string where(query_maker& bind, const history_filter& f) {
  std::string sql = "TRUE";
  if (!f.since.empty()) sql += " AND r.time >= " + bind("since", f.since);
  if (f.serial) sql += " AND r.serial = " + bind("serial", *f.serial) + " AND r.identity_read <> 0";
  if (f.ident) sql += " AND r.ident = " + bind("ident", int64_t{*f.ident});
  if (!f.port.empty()) {
    const std::string port = bind("port", f.port);
    sql += " AND (r.port = " + port + " OR r.device = " + port + ")";
  }
  return sql;
}

// The failed items of the runs r that condition takes, the run's id first. The
// runs are found first, on their own (materialized), so that the planner joins
// the few runs found to their items rather than walking every run.
std::string items_of(const dialect& d, const std::string& condition) {
  return "WITH r AS MATERIALIZED (SELECT r.id FROM runs r WHERE " + condition + ") SELECT i.run, " +
         select_list(failed_items_table, true, "i") +
         " FROM failed_items i JOIN r ON r.id = i.run ORDER BY i.run, i." + d.item_order;
}

// The first limit runs r whose ids follow after.
std::string after_condition(query_maker& bind, int64_t after, int limit) {
  return "r.id IN (SELECT id FROM runs WHERE id > " + bind("after", after) + " ORDER BY id LIMIT " +
         bind("limit", int64_t{limit}) + ")";
}

// That no run on the radio of runs r that the condition on runs l takes is
// newer than r.
std::string none_newer(const std::string& condition) {
  return "NOT EXISTS (SELECT 1 FROM runs l WHERE l.serial = r.serial AND l.identity_read <> 0 "
         "AND " +
         condition + " AND (l.time > r.time OR (l.time = r.time AND l.id > r.id)))";
}

// The runs r that condition (made with its own parameters each time) takes,
// and their failed items.
template <class Condition>
selection selected_runs(const dialect& d, Condition condition, bool whole) {
  query_maker runs_bind(d), items_bind(d);
  const std::string on_runs = condition(runs_bind);
  const std::string on_items = condition(items_bind);
  return {runs_bind.done("SELECT " + select_list(runs_table, whole, "r") + " FROM runs r WHERE " +
                         on_runs + " ORDER BY r.time DESC, r.id DESC"),
          items_bind.done(items_of(d, on_items)), whole};
}

}  // namespace

const dialect sqlite_dialect = {"INTEGER", "BLOB", "INTEGER PRIMARY KEY", "rowid", "", false};
const dialect postgres_dialect = {"BIGINT",
                                  "BYTEA",
                                  "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY",
                                  "item",
                                  "item BIGINT GENERATED ALWAYS AS IDENTITY",
                                  true};

std::span<const column<run_record>> run_columns() { return runs; }
std::span<const column<failed_item>> failed_item_columns() { return failed_items; }
int schema_version() { return last_version; }

std::string migration_sql(const dialect& d, int v) {
  std::string sql;
  change(d, runs_table, v + 1, sql);
  change(d, failed_items_table, v + 1, sql);
  return sql + besides[v];
}

query insert_run(const dialect& d, const run_record& r) { return insert_into(d, runs_table, r, 0); }

query insert_failed_item(const dialect& d, int64_t run, const failed_item& item) {
  return insert_into(d, failed_items_table, item, run);
}

query history_runs(const dialect& d, const history_filter& f) {
  query_maker bind(d);
  const std::string condition = where(bind, f);
  return bind.done("SELECT " + select_list(runs_table, false, "r") + " FROM runs r WHERE " +
                   condition + " ORDER BY r.time DESC, r.id DESC");
}

query history_items(const dialect& d, const history_filter& f) {
  query_maker bind(d);
  const std::string condition = where(bind, f);
  return bind.done(items_of(d, condition));
}

query runs_after(const dialect& d, int64_t after, int limit) {
  query_maker bind(d);
  const std::string condition = after_condition(bind, after, limit);
  return bind.done("SELECT " + select_list(runs_table, true, "r") + " FROM runs r WHERE " +
                   condition + " ORDER BY r.id");
}

query items_after(const dialect& d, int64_t after, int limit) {
  query_maker bind(d);
  const std::string condition = after_condition(bind, after, limit);
  return bind.done(items_of(d, condition));
}

selection number_holders(const dialect& d, const fleet_ident& n, int64_t serial) {
  return selected_runs(
      d,
      [&](query_maker& bind) {
        return "r.fleet_prefix = " + bind("prefix", int64_t{n.prefix}) +
               " AND r.fleet_number = " + bind("fleet", int64_t{n.fleet}) +
               " AND r.ident = " + bind("ident", int64_t{n.ident}) + " AND r.serial <> " +
               bind("serial", serial) + " AND r.identity_read <> 0 AND " +
               none_newer("l.ident <> 0");
      },
      false);
}

selection template_programs(const dialect& d, const std::string& name) {
  return selected_runs(
      d,
      [&](query_maker& bind) {
        return "r.template_name = " + bind("name", name) +
               " AND r.kind = 'program' AND r.outcome = 'ok' AND r.identity_read <> 0 AND " +
               none_newer("l.kind = 'program' AND l.outcome = 'ok'");
      },
      false);
}

selection template_last_runs(const dialect& d, const std::string& name) {
  return selected_runs(
      d,
      [&](query_maker& bind) {
        return "r.serial IN (SELECT serial FROM runs WHERE template_name = " + bind("name", name) +
               ") AND r.outcome = 'ok' AND r.identity_read <> 0 AND " +
               none_newer("l.outcome = 'ok'");
      },
      true);
}

std::string newest_link_sql() { return "SELECT chain_sha256 FROM runs ORDER BY id DESC LIMIT 1"; }

query update_link(const dialect& d, const run_record& r) {
  query_maker bind(d);
  std::string set;
  for (const column<run_record>& c : runs)
    if (c.use == column_use::chain)
      std::visit(
          [&](auto m) {
            set +=
                (set.empty() ? "" : ", ") + quoted(c.name) + " = " + bind(c.name, value_of(r.*m));
          },
          c.member);
  const std::string id = bind("id", r.id);
  return bind.done("UPDATE runs SET " + set + " WHERE id = " + id);
}

std::string migrations_table_sql(const dialect& d) {
  return std::string("CREATE TABLE IF NOT EXISTS migrations (version ") + d.integer +
         " PRIMARY KEY, time TEXT NOT NULL)";
}

query note_migration(const dialect& d, int version, const std::string& time) {
  query_maker bind(d);
  const std::string v = bind("version", int64_t{version});
  return bind.done("INSERT INTO migrations (version, time) VALUES (" + v + ", " +
                   bind("time", time) + ")");
}

void give_failures(std::vector<run_record>& records,
                   std::vector<std::pair<int64_t, failed_item>>& items) {
  // The records of history come newest first: each finds its items by its id.
  for (run_record& r : records) {
    const auto first = std::lower_bound(
        items.begin(), items.end(), r.id,
        [](const std::pair<int64_t, failed_item>& item, int64_t id) { return item.first < id; });
    for (auto i = first; i != items.end() && i->first == r.id; ++i)
      r.failures.push_back(std::move(i->second));
  }
}

}  // namespace journal
