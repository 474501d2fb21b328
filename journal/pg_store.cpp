#include "journal/pg_store.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <variant>

#include "journal/chain.h"
#include "journal/schema.h"

namespace journal {

namespace {

// The advisory locks of radioprog's tables: one held while the schema is
// migrated, one while a record is chained and added.
constexpr int64_t migration_lock = 0x7270'6d69'6772'6174;  // "rpmigrat"
constexpr int64_t chain_lock = 0x7270'6368'6169'6e00;      // "rpchain"

// A result, cleared when it goes.
using pg_result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// libpq's message as one line.
std::string one_line(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// A connection string as libpq takes it: a word alone names a service.
std::string connection_string(const std::string& connection) {
  const bool word =
      connection.find('=') == std::string::npos && connection.find("://") == std::string::npos;
  return word ? "service=" + connection : connection;
}

// A row of a result as read_row reads it, each value in text form.
struct pg_row {
  PGresult* res;
  int row;
  const char* text(int at) const { return PQgetvalue(res, row, at); }
  void read(int at, std::string& v) const { v = text(at); }
  void read(int at, int64_t& v) const { v = std::strtoll(text(at), nullptr, 10); }
  void read(int at, int& v) const { v = static_cast<int>(std::strtol(text(at), nullptr, 10)); }
  void read(int at, bool& v) const { v = std::strcmp(text(at), "0") != 0; }
  void read(int at, std::vector<uint8_t>& v) const {
    std::size_t n = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text(at)), &n);
    v.assign(bytes, bytes + (bytes ? n : 0));
    PQfreemem(bytes);
  }
};

// Runs q, its byte strings bound in binary and the rest as text: the result
// when it is what `wanted` says, else none with why in error.
std::optional<pg_result> run(PGconn* conn, const query& q, ExecStatusType wanted,
                             std::string& error) {
  std::vector<std::string> texts(q.parameters.size());
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  for (std::size_t k = 0; k < q.parameters.size(); ++k) {
    const sql_value& v = q.parameters[k].value;
    if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&v)) {
      // An empty one is bound as one, not as NULL (which its data() may be).
      values.push_back(bytes->empty() ? "" : reinterpret_cast<const char*>(bytes->data()));
      lengths.push_back(static_cast<int>(bytes->size()));
      formats.push_back(1);
      continue;
    }
    texts[k] = std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v))
                                                  : std::get<std::string>(v);
    values.push_back(texts[k].c_str());
    lengths.push_back(0);
    formats.push_back(0);
  }
  pg_result r(PQexecParams(conn, q.sql.c_str(), static_cast<int>(values.size()), nullptr,
                           values.data(), lengths.data(), formats.data(), 0),
              PQclear);
  if (r && PQresultStatus(r.get()) == wanted) return r;
  error = one_line(PQerrorMessage(conn));
  return std::nullopt;
}

bool command(PGconn* conn, const query& q, std::string& error) {
  return run(conn, q, PGRES_COMMAND_OK, error).has_value();
}

// Runs SQL of one or more commands without parameters.
bool exec(PGconn* conn, const std::string& sql, std::string& error) {
  pg_result r(PQexec(conn, sql.c_str()), PQclear);
  if (r &&
      (PQresultStatus(r.get()) == PGRES_COMMAND_OK || PQresultStatus(r.get()) == PGRES_TUPLES_OK))
    return true;
  error = one_line(PQerrorMessage(conn));
  return false;
}

std::string lock_sql(int64_t lock) {
  return "SELECT pg_advisory_xact_lock(" + std::to_string(lock) + ")";
}

// The one value of a query's first row; none when it has no rows (error empty)
// or fails.
std::optional<std::string> first_value(PGconn* conn, const std::string& sql, std::string& error) {
  const std::optional<pg_result> r = run(conn, {sql, {}}, PGRES_TUPLES_OK, error);
  if (!r || PQntuples(r->get()) == 0) return std::nullopt;
  return std::string(PQgetvalue(r->get(), 0, 0));
}

}  // namespace

std::string connection_fault(const std::string& connection) {
  char* message = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection_string(connection).c_str(), &message);
  if (!options) {
    const std::string why = message ? one_line(message) : "out of memory";
    PQfreemem(message);
    return "is no PostgreSQL connection: " + why;
  }
  bool password = false;
  for (const PQconninfoOption* o = options; o->keyword; ++o)
    password = password || (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val);
  PQconninfoFree(options);
  return password ? "holds a password: keep it in ~/.pgpass (or the service file), where "
                    "libpq finds it, not in the settings"
                  : "";
}

pg_store::pg_store(PGconn* conn) : conn_(conn) {
  const char* host = PQhost(conn);
  place_ = std::string("postgresql://") + PQuser(conn) + "@" + (host ? host : "") + ":" +
           PQport(conn) + "/" + PQdb(conn);
}

pg_store::~pg_store() { PQfinish(conn_); }

std::unique_ptr<pg_store> pg_store::open(const std::string& connection, std::string& error) {
  if (const std::string fault = connection_fault(connection); !fault.empty()) {
    error = "the connection " + fault;
    return nullptr;
  }
  // The connection's own values come last, taking the place of these.
  const std::string wait = std::to_string(connect_timeout_s);
  const std::string given = connection_string(connection);
  const char* const keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
  const char* const values[] = {wait.c_str(), "radioprog", given.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keywords, values, 1);
  if (!conn) {
    error = "out of memory";
    return nullptr;
  }
  if (PQstatus(conn) != CONNECTION_OK) {
    error = one_line(PQerrorMessage(conn));
    PQfinish(conn);
    return nullptr;
  }
  // The server's notices (a table there already) are no message of the run's.
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  std::unique_ptr<pg_store> s(new pg_store(conn));
  if (!s->migrate(error)) {
    error = s->place() + ": " + error;
    return nullptr;
  }
  return s;
}

bool pg_store::migrate(std::string& error) {
  if (!exec(conn_, "BEGIN", error)) return false;
  bool ok = exec(conn_, lock_sql(migration_lock), error) &&
            exec(conn_, migrations_table_sql(postgres_dialect), error);
  std::optional<std::string> newest;
  if (ok) {
    newest = first_value(conn_, "SELECT coalesce(max(version), 0) FROM migrations", error);
    ok = newest.has_value();
  }
  const int v0 = ok ? std::atoi(newest->c_str()) : 0;
  if (ok && v0 > schema_version()) {
    error = "made by a newer program (schema " + std::to_string(v0) + ")";
    ok = false;
  }
  for (int v = v0; ok && v < schema_version(); ++v)
    ok = exec(conn_, migration_sql(postgres_dialect, v), error) &&
         command(conn_, note_migration(postgres_dialect, v + 1, utc_now()), error);
  if (ok && v0 < schema_version())
    ok = link_unlinked(
        *this,
        [this](const run_record& r, std::string& e) {
          return command(conn_, update_link(postgres_dialect, r), e);
        },
        error);
  std::string ignored;
  if (!ok) exec(conn_, "ROLLBACK", ignored);
  return ok && exec(conn_, "COMMIT", error);
}

bool pg_store::add(run_record& r, std::string& error) {
  if (!exec(conn_, "BEGIN", error)) return false;
  bool ok = exec(conn_, lock_sql(chain_lock), error);
  std::optional<std::string> newest;
  if (ok) {
    newest = first_value(conn_, newest_link_sql(), error);
    ok = newest || error.empty();
  }
  run_record linked = r;
  link_record(linked, newest.value_or(chain_start));
  query insert = insert_run(postgres_dialect, linked);
  insert.sql += " RETURNING id";
  std::optional<pg_result> added;
  if (ok) {
    added = run(conn_, insert, PGRES_TUPLES_OK, error);
    ok = added.has_value();
  }
  if (ok) pg_row{added->get(), 0}.read(0, linked.id);
  for (std::size_t k = 0; ok && k < r.failures.size(); ++k)
    ok = command(conn_, insert_failed_item(postgres_dialect, linked.id, r.failures[k]), error);
  std::string ignored;
  if (!ok) exec(conn_, "ROLLBACK", ignored);
  if (!ok || !exec(conn_, "COMMIT", error)) return false;
  r = std::move(linked);
  return true;
}

std::optional<std::vector<run_record>> pg_store::runs_of(const query& runs_query,
                                                         const query& items_query, bool whole,
                                                         std::string& error) {
  const std::optional<pg_result> rows = run(conn_, runs_query, PGRES_TUPLES_OK, error);
  if (!rows) return std::nullopt;
  const std::optional<pg_result> item_rows = run(conn_, items_query, PGRES_TUPLES_OK, error);
  if (!item_rows) return std::nullopt;
  std::vector<run_record> records;
  for (int k = 0; k < PQntuples(rows->get()); ++k)
    records.push_back(read_row(pg_row{rows->get(), k}, run_columns(), whole));
  std::vector<std::pair<int64_t, failed_item>> failures;
  for (int k = 0; k < PQntuples(item_rows->get()); ++k) {
    const pg_row row{item_rows->get(), k};
    int64_t id = 0;
    row.read(0, id);
    failures.emplace_back(id, read_row(row, failed_item_columns(), true, 1));
  }
  give_failures(records, failures);
  return records;
}

const dialect& pg_store::speaks() const { return postgres_dialect; }

std::optional<std::vector<run_record>> pg_store::select(const selection& s, std::string& error) {
  return runs_of(s.runs, s.items, s.whole, error);
}

}  // namespace journal
