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
#include <string_view>

#include "os/owner_check.h"
#include "os/path_walk.h"

namespace journal {

namespace {

// migrations[v] takes a database of schema version v to v + 1.
const char* const migrations[] = {
    R"(CREATE TABLE runs (
         id INTEGER PRIMARY KEY,
         time TEXT NOT NULL,
         user TEXT NOT NULL, host TEXT NOT NULL, port TEXT NOT NULL, device TEXT NOT NULL,
         kind TEXT NOT NULL,
         radio_type INTEGER NOT NULL, software_version INTEGER NOT NULL,
         manufacturer INTEGER NOT NULL, serial INTEGER NOT NULL, ident INTEGER NOT NULL,
         access_level INTEGER NOT NULL,
         data_file TEXT NOT NULL,
         image BLOB NOT NULL, image_sha256 TEXT NOT NULL,
         items_read INTEGER NOT NULL, items_changed INTEGER NOT NULL,
         items_unchanged INTEGER NOT NULL, items_skipped INTEGER NOT NULL,
         items_failed INTEGER NOT NULL,
         verify TEXT NOT NULL,
         outcome TEXT NOT NULL);
       CREATE INDEX runs_by_time ON runs (time);
       CREATE INDEX runs_by_serial ON runs (serial);
       CREATE TABLE failed_items (
         run INTEGER NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
         code TEXT NOT NULL, name TEXT NOT NULL);
       CREATE INDEX failed_items_by_run ON failed_items (run);)",
    // Why each item failed: the result of its exchange (0 for the records of
    // version 1, which did not keep it).
    "ALTER TABLE failed_items ADD COLUMN result INTEGER NOT NULL DEFAULT 0;",
    // Whether the manufacturer code and serial number were read from the radio (the
    // records of version 2 took them from the data set as the run left it).
    "ALTER TABLE runs ADD COLUMN identity_read INTEGER NOT NULL DEFAULT 1;",
    // The items exchanged, as the run's table counted them (the records of
    // version 3 get what history listed for them).
    R"(ALTER TABLE runs ADD COLUMN items_exchanged INTEGER NOT NULL DEFAULT 0;
       UPDATE runs SET items_exchanged =
         CASE kind WHEN 'read' THEN items_read ELSE items_changed + items_unchanged END;)",
};
constexpr int schema_version = static_cast<int>(std::size(migrations));

// The columns a record is read from, in record_of's order; the image follows
// them when it is read too.
constexpr int image_column = 24;
constexpr const char* run_columns =
    "id, time, user, host, port, device, kind, radio_type, software_version, manufacturer, "
    "serial, ident, access_level, data_file, image_sha256, items_read, items_changed, "
    "items_unchanged, items_skipped, items_failed, verify, outcome, identity_read, items_exchanged";

// A prepared statement, finalized when it goes.
class statement {
 public:
  statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  ~statement() { sqlite3_finalize(s_); }
  statement(const statement&) = delete;
  statement& operator=(const statement&) = delete;
  explicit operator bool() const { return s_ != nullptr; }
  sqlite3_stmt* get() const { return s_; }

  void text(int i, const std::string& v) {
    sqlite3_bind_text(s_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void number(int i, int64_t v) { sqlite3_bind_int64(s_, i, v); }
  // An empty blob is bound as one, not as NULL (which its data() may be).
  void blob(int i, const std::vector<uint8_t>& v) {
    if (v.empty())
      sqlite3_bind_zeroblob(s_, i, 0);
    else
      sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  std::string column_text(int i) const {
    const unsigned char* t = sqlite3_column_text(s_, i);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  int64_t column_number(int i) const { return sqlite3_column_int64(s_, i); }
  int column_int(int i) const { return sqlite3_column_int(s_, i); }

 private:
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
  const int v = version && sqlite3_step(version.get()) == SQLITE_ROW ? version.column_int(0) : -1;
  if (v >= 0 && v <= schema_version) return v;
  error = v < 0 ? reason(db) : "made by a newer program (schema " + std::to_string(v) + ")";
  return std::nullopt;
}

bool migrate(sqlite3* db, std::string& error) {
  if (!exec(db, "BEGIN IMMEDIATE", error)) return false;
  // Again in the transaction: another program may have changed it meanwhile.
  const std::optional<int> v0 = known_schema(db, error);
  bool ok = v0.has_value();
  int v = v0.value_or(schema_version);
  for (; ok && v < schema_version; ++v) ok = exec(db, migrations[v], error);
  // The version is written only when it changes: a write would sync the file.
  const std::string set = "PRAGMA user_version = " + std::to_string(schema_version);
  if (ok && *v0 != schema_version) ok = exec(db, set.c_str(), error);
  if (ok) ok = exec(db, "COMMIT", error);
  if (!ok) rollback(db);
  return ok;
}

run_record record_of(const statement& s) {
  run_record r;
  int c = 0;
  r.id = s.column_number(c++);
  r.time = s.column_text(c++);
  r.user = s.column_text(c++);
  r.host = s.column_text(c++);
  r.port = s.column_text(c++);
  r.device = s.column_text(c++);
  r.kind = s.column_text(c++);
  r.radio_type = s.column_int(c++);
  r.software_version = s.column_int(c++);
  r.manufacturer = s.column_int(c++);
  r.serial = s.column_number(c++);
  r.ident = s.column_int(c++);
  r.access_level = s.column_int(c++);
  r.data_file = s.column_text(c++);
  r.image_sha256 = s.column_text(c++);
  r.read = s.column_int(c++);
  r.changed = s.column_int(c++);
  r.unchanged = s.column_int(c++);
  r.skipped = s.column_int(c++);
  r.failed = s.column_int(c++);
  r.verify = s.column_text(c++);
  r.outcome = s.column_text(c++);
  r.identity_read = s.column_int(c++) != 0;
  r.items = s.column_int(c++);
  return r;
}

bool add_failures(sqlite3* db, run_record& r, std::string& error) {
  statement rows(db, "SELECT code, name, result FROM failed_items WHERE run = ? ORDER BY rowid");
  if (!rows) {
    error = reason(db);
    return false;
  }
  rows.number(1, r.id);
  int step;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW)
    r.failures.push_back({rows.column_text(0), rows.column_text(1), rows.column_int(2)});
  if (step != SQLITE_DONE) error = reason(db);
  return step == SQLITE_DONE;
}

}  // namespace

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
      open_in(walked.folder.get(), walked.real + "/" + name, name, error);
  if (!record) error = path + ": " + error;
  return record;
}

std::unique_ptr<service_record> service_record::open_in(int dir, const std::string& real,
                                                        const std::string& name,
                                                        std::string& error) {
  if (!own_private_file(dir, name, true, error) ||
      !own_private_file(dir, name + "-wal", false, error) ||
      !own_private_file(dir, name + "-shm", false, error))
    return nullptr;
  sqlite3* db = nullptr;
  const int opened =
      sqlite3_open_v2(real.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  std::unique_ptr<service_record> record(new service_record(db));
  if (opened != SQLITE_OK) {
    error = db ? reason(db) : sqlite3_errstr(opened);
    return nullptr;
  }
  sqlite3_busy_timeout(db, busy_timeout_ms);
  // The -wal and -shm files SQLite has made by now are looked at again.
  if (!known_schema(db, error) || !use_wal(db, error) ||
      !exec(db, "PRAGMA foreign_keys = ON", error) || !migrate(db, error) ||
      !owned_file(dir, name + "-wal", error) || !owned_file(dir, name + "-shm", error))
    return nullptr;
  return record;
}

service_record::~service_record() { sqlite3_close(db_); }

bool service_record::add(run_record& r, std::string& error) {
  if (!exec(db_, "BEGIN IMMEDIATE", error)) return false;
  statement row(
      db_,
      "INSERT INTO runs (time, user, host, port, device, kind, radio_type, "
      "software_version, manufacturer, serial, ident, access_level, data_file, image, "
      "image_sha256, items_read, items_changed, items_unchanged, items_skipped, "
      "items_failed, verify, outcome, identity_read, items_exchanged) VALUES (?, ?, ?, ?, ?, ?, "
      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  bool ok = static_cast<bool>(row);
  if (ok) {
    int c = 1;
    for (const std::string* t : {&r.time, &r.user, &r.host, &r.port, &r.device, &r.kind})
      row.text(c++, *t);
    for (int64_t n : {int64_t{r.radio_type}, int64_t{r.software_version}, int64_t{r.manufacturer},
                      r.serial, int64_t{r.ident}, int64_t{r.access_level}})
      row.number(c++, n);
    row.text(c++, r.data_file);
    row.blob(c++, r.image);
    row.text(c++, r.image_sha256);
    for (int n : {r.read, r.changed, r.unchanged, r.skipped, r.failed}) row.number(c++, n);
    row.text(c++, r.verify);
    row.text(c++, r.outcome);
    row.number(c++, r.identity_read ? 1 : 0);
    row.number(c++, r.items);
    ok = sqlite3_step(row.get()) == SQLITE_DONE;
  }
  if (!ok) error = reason(db_);  // before another statement replaces it
  const int64_t id = sqlite3_last_insert_rowid(db_);
  statement item(db_, "INSERT INTO failed_items (run, code, name, result) VALUES (?, ?, ?, ?)");
  if (ok && !item) {
    ok = false;
    error = reason(db_);
  }
  for (std::size_t k = 0; ok && k < r.failures.size(); ++k) {
    sqlite3_reset(item.get());
    item.number(1, id);
    item.text(2, r.failures[k].code);
    item.text(3, r.failures[k].name);
    item.number(4, r.failures[k].result);
    ok = sqlite3_step(item.get()) == SQLITE_DONE;
    if (!ok) error = reason(db_);
  }
  if (ok) ok = exec(db_, "COMMIT", error);
  if (!ok) rollback(db_);
  if (ok) r.id = id;
  return ok;
}

std::optional<std::vector<run_record>> service_record::history(const history_filter& f,
                                                               std::string& error) {
  statement rows(
      db_,
      std::string("SELECT ") + run_columns +
          " FROM runs WHERE (?1 IS NULL OR time >= ?1) AND (?2 IS NULL OR "
          "(serial = ?2 AND identity_read)) AND (?3 IS NULL OR ident = ?3) AND (?4 IS NULL OR port "
          "= ?4 OR device = ?4) ORDER BY time DESC, id DESC");
  if (!rows) {
    error = reason(db_);
    return std::nullopt;
  }
  if (!f.since.empty()) rows.text(1, f.since);
  if (f.serial) rows.number(2, *f.serial);
  if (f.ident) rows.number(3, *f.ident);
  if (!f.port.empty()) rows.text(4, f.port);
  std::vector<run_record> records;
  int step;
  while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) records.push_back(record_of(rows));
  if (step != SQLITE_DONE) {
    error = reason(db_);
    return std::nullopt;
  }
  for (run_record& r : records)
    if (!add_failures(db_, r, error)) return std::nullopt;
  return records;
}

std::optional<run_record> service_record::find(int64_t id, std::string& error) {
  statement row(db_, std::string("SELECT ") + run_columns + ", image FROM runs WHERE id = ?");
  if (!row) {
    error = reason(db_);
    return std::nullopt;
  }
  row.number(1, id);
  const int step = sqlite3_step(row.get());
  if (step != SQLITE_ROW) {
    if (step != SQLITE_DONE) error = reason(db_);
    return std::nullopt;
  }
  run_record r = record_of(row);
  const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(row.get(), image_column));
  r.image.assign(bytes, bytes + sqlite3_column_bytes(row.get(), image_column));
  if (!add_failures(db_, r, error)) return std::nullopt;
  return r;
}

int service_record::move_into(service_record& to, std::string& error) {
  // The spool stays locked throughout, so that no other run moves the same records.
  if (!exec(db_, "BEGIN IMMEDIATE", error)) return -1;
  std::vector<int64_t> ids;
  {
    statement rows(db_, "SELECT id FROM runs ORDER BY id");
    while (rows && sqlite3_step(rows.get()) == SQLITE_ROW) ids.push_back(rows.column_number(0));
  }
  statement gone(db_, "DELETE FROM runs WHERE id = ?");
  int moved = 0;
  bool ok = static_cast<bool>(gone);
  if (!ok) error = reason(db_);
  for (std::size_t k = 0; ok && k < ids.size(); ++k) {
    std::optional<run_record> r = find(ids[k], error);
    ok = r && to.add(*r, error);
    if (!ok) break;
    sqlite3_reset(gone.get());
    gone.number(1, ids[k]);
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

int add_spooled(service_record& db, const std::string& path, std::string& error) {
  const std::string spool = spool_path(path);
  struct stat st {};
  if (lstat(spool.c_str(), &st) != 0 && errno == ENOENT) return 0;
  const std::unique_ptr<service_record> waiting = service_record::open(spool, error);
  return waiting ? waiting->move_into(db, error) : -1;
}

}  // namespace journal
