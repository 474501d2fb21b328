#include "journal/service_record.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <span>
#include <string_view>
#include <variant>

#include "journal/chain.h"
#include "journal/schema.h"
#include "os/owner_check.h"
#include "os/path_walk.h"

namespace journal {

namespace {
// A prepared statement, finalized when it goes.
class statement {
 public:
  statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  // The query prepared, its parameters bound.
  statement(sqlite3* db, const query& q) : statement(db, q.sql) {
    for (const parameter& p : q.parameters)
      std::visit([&](const auto& v) { bind(p.name.c_str(), v); }, p.value);
  }
  ~statement() { sqlite3_finalize(s_); }
  statement(const statement&) = delete;
  statement& operator=(const statement&) = delete;
  explicit operator bool() const { return s_ != nullptr; }
  sqlite3_stmt* get() const { return s_; }

  // Binds the parameter :name.
  void bind(const char* name, const std::string& v) {
    sqlite3_bind_text(s_, at(name), v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void bind(const char* name, int64_t v) { sqlite3_bind_int64(s_, at(name), v); }
  // An empty blob is bound as one, not as NULL (which its data() may be).
  void bind(const char* name, const std::vector<uint8_t>& v) {
    if (v.empty())
      sqlite3_bind_zeroblob(s_, at(name), 0);
    else
      sqlite3_bind_blob(s_, at(name), v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }

  // Reads the value of the row's column i, as the SELECT listed it.
  void read(int i, std::string& v) const {
    const unsigned char* t = sqlite3_column_text(s_, i);
    v = t ? reinterpret_cast<const char*>(t) : "";
  }
  void read(int i, int64_t& v) const { v = sqlite3_column_int64(s_, i); }
  void read(int i, int& v) const { v = sqlite3_column_int(s_, i); }
  void read(int i, bool& v) const { v = sqlite3_column_int(s_, i) != 0; }
  void read(int i, std::vector<uint8_t>& v) const {
    const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(s_, i));
    v.assign(bytes, bytes + sqlite3_column_bytes(s_, i));
  }

 private:
  int at(const char* name) const {
    return sqlite3_bind_parameter_index(s_, (std::string(":") + name).c_str());
  }
  sqlite3_stmt* s_ = nullptr;
};

std::string reason(sqlite3* db) { return sqlite3_errmsg(db); }

bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : reason(db);
  sqlite3_free(message);
  return false;
}

void rollback(sqlite3* db) { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }

// The folder of the database, made 0700 when missing, when it is this user's and
// writable by no one else and the way to it is one no other user could change
// (walk_folders, checking each folder with folder_fault): SQLite makes the -wal
// and -shm files by name beside the database whenever it needs them, so another
// user who could reach the folder could take them over. False with why in error.
bool open_record_folder(const std::string& folder, os::walked_folder& walked, std::string& error) {
  struct stat st {};
  if (os::walk_folders(folder, {.make = true, .check = os::folder_fault}, walked) &&
      fstat(walked.folder.get(), &st) == 0) {
    if (st.st_uid != geteuid())
      walked.fault = "it belongs to " + os::user_name(st.st_uid);
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
      walked.fault = "it may be written by group or others";
    else
      return true;
  }
  error = !walked.fault.empty() ? folder +
                                      ": not used, since another user could reach the service "
                                      "record: " +
                                      walked.fault
          : !walked.error.empty() ? walked.error
                                  : folder + ": " + std::strerror(errno);
  return false;
}

// The file name in the folder at dir, made 0600 when missing and put to 0600 when
// not, must be a regular file of this user, reached without a symbolic link. A
// file made here is made anew (O_EXCL), never one that appeared in its place
// meanwhile.
bool own_private_file(int dir, const std::string& name, bool create, std::string& error) {
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  int fd = create ? openat(dir, name.c_str(), flags | O_CREAT | O_EXCL, 0600) : -1;
  if (!create || (fd < 0 && errno == EEXIST)) fd = openat(dir, name.c_str(), flags);
  if (fd < 0) {
    if (!create && errno == ENOENT) return true;
    error = name + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
  if (ok && (st.st_mode & 0777) != 0600) ok = fchmod(fd, 0600) == 0;
  ::close(fd);
  if (!ok) error = name + ": not a private regular file of this user";
  return ok;
}

// Whether the file name in the folder at dir, when there, is a regular file of
// this user: looked at without opening it, since closing a descriptor of a file
// would drop the locks SQLite holds on it.
bool owned_file(int dir, const std::string& name, std::string& error) {
  struct stat st {};
  if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  const bool ok = S_ISREG(st.st_mode) && st.st_uid == geteuid();
  if (!ok) error = name + ": not a private regular file of this user";
  return ok;
}

// Puts the database into WAL mode. Processes that make the database at once find
// it locked while one of them switches it, which SQLite says at once, without
// waiting: the switch is tried again for up to busy_timeout_ms.
bool use_wal(sqlite3* db, std::string& error) {
  constexpr int retry_ms = 10;
  for (int waited = 0;; waited += retry_ms) {
    const int result = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) return true;
    if (result != SQLITE_BUSY || waited >= busy_timeout_ms) {
      error = reason(db);
      return false;
    }
    sqlite3_sleep(retry_ms);
  }
}

// The database's schema version when this program knows it, else none with
// why. A newer one is refused before anything is written to it, so that it stays
// as its own program left it.
std::optional<int> known_schema(sqlite3* db, std::string& error) {
  statement version(db, "PRAGMA user_version");
  int v = -1;
  if (version && sqlite3_step(version.get()) == SQLITE_ROW) version.read(0, v);
  if (v >= 0 && v <= schema_version()) return v;
  error = v < 0 ? reason(db) : "made by a newer program (schema " + std::to_string(v) + ")";
  return std::nullopt;
}

// Runs a statement that returns no rows.
bool run(sqlite3* db, const query& q, std::string& error) {
  statement s(db, q);
  if (s && sqlite3_step(s.get()) == SQLITE_DONE) return true;
  error = reason(db);
  return false;
}

// Takes the database to the current schema, in one transaction that holds every
// other writer off: each version's SQL, noted in migrations, and then the links
// of the records that came without one.
bool migrate(sqlite3* db, store& s, std::string& error) {
  if (!exec(db, "BEGIN IMMEDIATE", error)) return false;
  // Again in the transaction: another program may have changed it meanwhile.
  const std::optional<int> v0 = known_schema(db, error);
  bool ok = v0.has_value();
  int v = v0.value_or(schema_version());
  if (ok && v < schema_version())
    ok = exec(db, migrations_table_sql(sqlite_dialect).c_str(), error);
  for (; ok && v < schema_version(); ++v)
    ok = exec(db, migration_sql(sqlite_dialect, v).c_str(), error) &&
         run(db, note_migration(sqlite_dialect, v + 1, utc_now()), error);
  if (ok && *v0 < schema_version())
    ok = link_unlinked(
        s,
        [db](const run_record& r, std::string& e) {
          return run(db, update_link(sqlite_dialect, r), e);
        },
        error);
  // The version is written only when it changes: a write would sync the file.
  const std::string set = "PRAGMA user_version = " + std::to_string(schema_version());
  if (ok && *v0 != schema_version()) ok = exec(db, set.c_str(), error);
  if (ok) ok = exec(db, "COMMIT", error);
  if (!ok) rollback(db);
  return ok;
}

// The rows of a statement, each read by row(s); false with why in error.
template <class F>
bool each_row(sqlite3* db, statement& s, F row, std::string& error) {
  if (!s) {
    error = reason(db);
    return false;
  }
  int step;
  while ((step = sqlite3_step(s.get())) == SQLITE_ROW) row(s);
  if (step == SQLITE_DONE) return true;
  error = reason(db);
  return false;
}

// The runs of one query and their failed items of another.
std::optional<std::vector<run_record>> runs_of(sqlite3* db, const query& runs_query,
                                               const query& items_query, bool whole,
                                               std::string& error) {
  std::vector<run_record> records;
  statement rows(db, runs_query);
  if (!each_row(
          db, rows,
          [&](const statement& s) { records.push_back(read_row(s, run_columns(), whole)); }, error))
    return std::nullopt;
  std::vector<std::pair<int64_t, failed_item>> failures;
  statement item_rows(db, items_query);
  if (!each_row(
          db, item_rows,
          [&](const statement& s) {
            int64_t run = 0;
            s.read(0, run);
            failures.emplace_back(run, read_row(s, failed_item_columns(), true, 1));
          },
          error))
    return std::nullopt;
  give_failures(records, failures);
  return records;
}

}  // namespace

const char* text_of(run_kind kind) { return kind == run_kind::read ? "read" : "program"; }

const char* text_of(run_end end) {
  switch (end) {
    case run_end::ok: return "ok";
    case run_end::failed: return "failed";
    case run_end::incomplete: return "incomplete";
    case run_end::stopped: return "stopped";
    case run_end::cancelled: return "cancelled";
  }
  return "failed";
}

std::string default_path() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string base =
      data && *data == '/' ? data : std::string(home ? home : "") + "/.local/share";
  return base + "/radioprog/service.db";
}

std::string spool_path(const std::string& path) { return path + "-spool"; }

std::string utc_now() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &t);
  return text;
}

void stamp(run_record& r) {
  r.time = utc_now();
  const passwd* pw = getpwuid(geteuid());
  r.user = pw && pw->pw_name ? pw->pw_name : std::to_string(geteuid());
  char host[256] = {};
  r.host = gethostname(host, sizeof host - 1) == 0 ? host : "";
}

bool is_since(const std::string& text) {
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";  // d for a digit
  std::string_view t = text;
  if (!t.empty() && t.back() == 'Z') t.remove_suffix(1);
  if (t.size() != 10 && t.size() != 13 && t.size() != 16 && t.size() != 19) return false;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (shape[i] == 'd' ? t[i] < '0' || t[i] > '9' : t[i] != shape[i]) return false;
  // The number of the digits at [at, at + n), n of them, or 0 past the text's end.
  const auto number = [t](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n && i < t.size(); ++i) v = v * 10 + (t[i] - '0');
    return v;
  };
  const std::chrono::year_month_day date{std::chrono::year{number(0, 4)},
                                         std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                         std::chrono::day{static_cast<unsigned>(number(8, 2))}};
  return date.ok() && number(11, 2) < 24 && number(14, 2) < 60 && number(17, 2) < 60;
}

std::unique_ptr<service_record> service_record::open(const std::string& path, std::string& error) {
  const std::size_t slash = path.rfind('/');
  if (path.empty() || path[0] != '/' || slash + 1 == path.size()) {
    error = "the service record needs an absolute path to a file: " + path;
    return nullptr;
  }
  const std::string folder = path.substr(0, std::max<std::size_t>(slash, 1));
  const std::string name = path.substr(slash + 1);
  os::walked_folder walked;
  if (!open_record_folder(folder, walked, error)) return nullptr;
  std::unique_ptr<service_record> record =
      open_in(walked.folder.get(), walked.real + "/" + name, name, path, error);
  if (!record) error = path + ": " + error;
  return record;
}

std::unique_ptr<service_record> service_record::open_in(int dir, const std::string& real,
                                                        const std::string& name,
                                                        const std::string& path,
                                                        std::string& error) {
  if (!own_private_file(dir, name, true, error) ||
      !own_private_file(dir, name + "-wal", false, error) ||
      !own_private_file(dir, name + "-shm", false, error))
    return nullptr;
  sqlite3* db = nullptr;
  const int opened =
      sqlite3_open_v2(real.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  std::unique_ptr<service_record> record(new service_record(db, path));
  if (opened != SQLITE_OK) {
    error = db ? reason(db) : sqlite3_errstr(opened);
    return nullptr;
  }
  sqlite3_busy_timeout(db, busy_timeout_ms);
  // The -wal and -shm files SQLite has made by now are looked at again.
  if (!known_schema(db, error) || !use_wal(db, error) ||
      !exec(db, "PRAGMA foreign_keys = ON", error) || !migrate(db, *record, error) ||
      !owned_file(dir, name + "-wal", error) || !owned_file(dir, name + "-shm", error))
    return nullptr;
  return record;
}

service_record::~service_record() { sqlite3_close(db_); }

bool service_record::add(run_record& r, std::string& error) {
  if (!exec(db_, "BEGIN IMMEDIATE", error)) return false;
  std::string previous = chain_start;
  statement newest(db_, newest_link_sql());
  bool ok = each_row(
      db_, newest, [&](const statement& s) { s.read(0, previous); }, error);
  run_record linked = r;
  link_record(linked, previous);
  ok = ok && run(db_, insert_run(sqlite_dialect, linked), error);
  const int64_t id = sqlite3_last_insert_rowid(db_);
  for (std::size_t k = 0; ok && k < r.failures.size(); ++k)
    ok = run(db_, insert_failed_item(sqlite_dialect, id, r.failures[k]), error);
  if (ok) ok = exec(db_, "COMMIT", error);
  if (!ok) rollback(db_);
  if (ok) {
    r = std::move(linked);
    r.id = id;
  }
  return ok;
}

const dialect& service_record::speaks() const { return sqlite_dialect; }

std::optional<std::vector<run_record>> service_record::select(const selection& s,
                                                              std::string& error) {
  return runs_of(db_, s.runs, s.items, s.whole, error);
}

int service_record::move_into(store& to, std::string& error) {
  // The spool stays locked throughout, so that no other run moves the same records.
  if (!exec(db_, "BEGIN IMMEDIATE", error)) return -1;
  std::vector<int64_t> ids;
  {
    statement rows(db_, "SELECT id FROM runs ORDER BY id");
    while (rows && sqlite3_step(rows.get()) == SQLITE_ROW) rows.read(0, ids.emplace_back());
  }
  statement gone(db_, "DELETE FROM runs WHERE id = :id");
  int moved = 0;
  bool ok = static_cast<bool>(gone);
  if (!ok) error = reason(db_);
  for (std::size_t k = 0; ok && k < ids.size(); ++k) {
    std::optional<run_record> r = find(ids[k], error);
    ok = r && to.add(*r, error);
    if (!ok) break;
    sqlite3_reset(gone.get());
    gone.bind("id", ids[k]);
    ok = sqlite3_step(gone.get()) == SQLITE_DONE;
    if (!ok) error = reason(db_);
    moved += ok;
  }
  // What moved is gone from here even when a later record could not follow.
  std::string commit_error;
  if (!exec(db_, "COMMIT", commit_error)) {
    rollback(db_);
    error = commit_error;
    return -1;
  }
  return ok ? moved : -1;
}

}  // namespace journal
