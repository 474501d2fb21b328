// The service record's database: records kept and listed, its files private and
// reached without links, its schema versioned, several writers at once.
#include "journal/service_record.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "journal/chain.h"
#include "journal/record_columns.h"
#include "journal/sha256.h"
#include "tests/journal/sample_run.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct ServiceRecord : ::testing::Test {
  std::string path;
  void SetUp() override { path = test::enter_temp_dir() + "/data/radioprog/service.db"; }

  std::unique_ptr<journal::service_record> open() {
    std::string error;
    auto db = journal::service_record::open(path, error);
    EXPECT_TRUE(db) << error;
    return db;
  }
};

journal::run_record record(const std::string& time, int64_t serial, int ident,
                           const std::string& port) {
  return test::sample_run(time, serial, ident, port);
}

mode_t mode_of(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

TEST(ServiceRecordSince, TakesADayOrATimeOfItAndNothingElse) {
  for (const char* taken :
       {"2026-12-25", "2026-12-25Z", "2026-12-25T14", "2026-12-25T14:20", "2026-12-25T14:20:05",
        "2026-12-25T14:20:05Z", "2028-02-29", "2026-01-31T23:59:59"})
    EXPECT_TRUE(journal::is_since(taken)) << taken;
  for (const char* refused : {"", "Z", "yesterday", "2026-12-2", "2026-12-25T", "2026-12-25T1",
                              "2026-12-25 14:20", "2026-12-25T14:20:05ZZ", "2026/12/25",
                              "2026-12-25T14:20:05.5", "20261-2-25", "2026-12-25T14:2a",
                              // shaped as a time, but no day or time of the calendar
                              "2027-13-45", "2027-00-10", "2027-04-31", "2027-02-29", "2026-12-00",
                              "2026-12-25T24", "2026-12-25T14:60", "2026-12-25T14:20:60"})
    EXPECT_FALSE(journal::is_since(refused)) << refused;
}

TEST(Sha256, KnownDigests) {
  const std::string abc = "abc";
  EXPECT_EQ(journal::sha256_hex({}),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(journal::sha256_hex({reinterpret_cast<const uint8_t*>(abc.data()), abc.size()}),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::vector<uint8_t> a_million(1000000, 'a');  // many blocks, and a length past 2^16
  EXPECT_EQ(journal::sha256_hex(a_million),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST_F(ServiceRecord, RecordsComeBackNewestFirstThroughTheirFilters) {
  auto db = open();
  ASSERT_TRUE(db);
  std::string error;
  std::vector<journal::run_record> added = {record("2026-12-24T09:00:00Z", 1001, 345, "com1"),
                                            record("2026-12-25T10:00:00Z", 1002, 346, "ttyUSB0"),
                                            record("2026-12-25T11:30:00Z", 1001, 345, "ttyUSB1")};
  for (journal::run_record& r : added) ASSERT_TRUE(db->add(r, error)) << error;
  const struct {
    const char* what;
    void (*set)(journal::history_filter&);
    std::vector<int64_t> ids;
  } cases[] = {
      {"all, newest first", [](journal::history_filter&) {}, {3, 2, 1}},
      {"since a day", [](journal::history_filter& f) { f.since = "2026-12-25"; }, {3, 2}},
      {"since a time", [](journal::history_filter& f) { f.since = "2026-12-25T11"; }, {3}},
      {"by serial", [](journal::history_filter& f) { f.serial = 1001; }, {3, 1}},
      {"by ident", [](journal::history_filter& f) { f.ident = 346; }, {2}},
      {"by port", [](journal::history_filter& f) { f.port = "com1"; }, {1}},
      {"by device path", [](journal::history_filter& f) { f.port = "/dev/ttyUSB0"; }, {2}},
      {"by a part of a path", [](journal::history_filter& f) { f.port = "/dev/tty"; }, {}},
      {"none", [](journal::history_filter& f) { f.serial = 7; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    journal::history_filter filter;
    c.set(filter);
    const auto records = db->history(filter, error);
    ASSERT_TRUE(records) << error;
    std::vector<int64_t> ids;
    for (const journal::run_record& r : *records) ids.push_back(r.id);
    EXPECT_EQ(ids, c.ids);
  }
  const auto one = db->find(2, error);
  ASSERT_TRUE(one) << error;
  EXPECT_EQ(one->image, added[1].image);
  EXPECT_EQ(one->image_sha256, added[1].image_sha256);
  EXPECT_EQ(one->failures, added[1].failures);
  EXPECT_EQ(one->port, "ttyUSB0");
  EXPECT_FALSE(db->find(9, error));
  EXPECT_EQ(error, "");
}

TEST_F(ServiceRecord, FilesArePrivateAndNoLinkIsFollowed) {
  {
    auto db = open();
    ASSERT_TRUE(db);
    journal::run_record r = record("2026-12-25T10:00:00Z", 1, 2, "com1");
    std::string error;
    ASSERT_TRUE(db->add(r, error)) << error;
    EXPECT_EQ(mode_of(fs::path(path).parent_path()), 0700u);
    for (const char* end : {"", "-wal", "-shm"}) EXPECT_EQ(mode_of(path + end), 0600u) << end;
  }
  // A database left readable by others is put back to 0600.
  chmod(path.c_str(), 0644);
  EXPECT_TRUE(open());
  EXPECT_EQ(mode_of(path), 0600u);
  // A link in the database's place, or its journal's, is refused, and its target
  // is left alone.
  for (const char* end : {"", "-wal"}) {
    SCOPED_TRACE(end);
    const std::string other = fs::path(path).parent_path() / "other";
    std::ofstream(other) << "not a database";
    fs::remove(path + end);
    fs::create_symlink(other, path + end);
    std::string error;
    EXPECT_FALSE(journal::service_record::open(path, error));
    EXPECT_NE(error, "");
    std::ifstream back(other);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "not a database");
    fs::remove(path + end);
  }
}

TEST_F(ServiceRecord, TheSchemaIsVersionedAndANewerOneIsLeftAlone) {
  { EXPECT_TRUE(open()); }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), journal::schema_version());
  sqlite3_finalize(s);
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  std::string error;
  EXPECT_FALSE(journal::service_record::open(path, error));
  EXPECT_NE(error.find("newer program"), std::string::npos) << error;

  // A newer database in another journal mode stays byte for byte as it was.
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  fs::remove(path);
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(raw, "CREATE TABLE t (x); PRAGMA user_version = 99", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(raw);
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  const auto bytes = [this] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  EXPECT_FALSE(journal::service_record::open(path, error));
  EXPECT_NE(error.find("newer program"), std::string::npos) << error;
  EXPECT_EQ(bytes(), before);
  EXPECT_FALSE(fs::exists(path + "-wal"));
}

// Every column holds what its record gave it: each member the column table names
// is given a value no other column has (the id too, which add gives anew), and the
// record comes back whole from find and, but for its image, from history; its
// failed items likewise.
void fill(std::string& v, int k) { v = "value " + std::to_string(k); }
void fill(int& v, int k) { v = 1000 + k; }
void fill(int64_t& v, int k) { v = (int64_t{1} << 40) + k; }
void fill(bool& v, int) { v = !v; }  // away from its default
void fill(std::vector<uint8_t>& v, int k) { v = {static_cast<uint8_t>(k), 0, 255}; }

template <class R>
void fill_columns(std::span<const journal::column<R>> columns, R& r, int& k) {
  for (const journal::column<R>& c : columns)
    std::visit([&](auto m) { fill(r.*m, ++k); }, c.member);
}

// Whether got holds want's value in every column the table lists, and nothing in
// those of the use left out.
template <class R>
void expect_columns(std::span<const journal::column<R>> columns, const R& got, const R& want,
                    std::optional<journal::column_use> left_out = {}) {
  for (const journal::column<R>& c : columns)
    std::visit(
        [&](auto m) {
          if (c.use == left_out)
            EXPECT_EQ(got.*m, R{}.*m) << c.name;
          else
            EXPECT_EQ(got.*m, want.*m) << c.name;
        },
        c.member);
}

TEST_F(ServiceRecord, EveryColumnComesBackAsItWasAdded) {
  auto db = open();
  ASSERT_TRUE(db);
  journal::run_record r;
  int k = 0;
  fill_columns(journal::run_columns(), r, k);
  r.failures.resize(2);
  for (journal::failed_item& f : r.failures) fill_columns(journal::failed_item_columns(), f, k);
  std::string error;
  ASSERT_TRUE(db->add(r, error)) << error;
  const auto found = db->find(r.id, error);
  ASSERT_TRUE(found) << error;
  expect_columns(journal::run_columns(), *found, r);
  const auto listed = db->history({}, error);
  ASSERT_TRUE(listed && listed->size() == 1) << error;
  expect_columns(journal::run_columns(), listed->front(), r, journal::column_use::found);
  for (const journal::run_record& back : {*found, listed->front()}) {
    ASSERT_EQ(back.failures.size(), r.failures.size());
    for (std::size_t f = 0; f < r.failures.size(); ++f)
      expect_columns(journal::failed_item_columns(), back.failures[f], r.failures[f]);
  }
}

// The columns of a table as the database declares them: name, type, whether
// NOT NULL, default, whether the key, in order.
std::string table_info(const std::string& db_path, const char* table) {
  sqlite3* raw = nullptr;
  sqlite3_open(db_path.c_str(), &raw);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(raw, (std::string("PRAGMA table_info(") + table + ")").c_str(), -1, &s,
                     nullptr);
  std::string info;
  while (s && sqlite3_step(s) == SQLITE_ROW) {
    for (int i = 1; i < sqlite3_column_count(s); ++i) {
      const unsigned char* t = sqlite3_column_text(s, i);
      info += t ? reinterpret_cast<const char*>(t) : "null";
      info += ' ';
    }
    info += '\n';
  }
  sqlite3_finalize(s);
  sqlite3_close(raw);
  return info;
}

// A database as each older version of the schema left it, with one run and its
// failed item made at version 1, is brought up to date on open: the run stays, the
// item's result unknown (0), its identity read and its items what history listed,
// what the radio held before it not known, new records keep theirs, and its
// tables are declared as a new database's.
TEST_F(ServiceRecord, AnOlderSchemaIsMigratedOnOpen) {
  { ASSERT_TRUE(open()); }
  const std::string fresh = path + "-fresh";
  fs::rename(path, fresh);
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  const char* const first = R"(
      CREATE TABLE runs (id INTEGER PRIMARY KEY, time TEXT NOT NULL, user TEXT NOT NULL,
        host TEXT NOT NULL, port TEXT NOT NULL, device TEXT NOT NULL, kind TEXT NOT NULL,
        radio_type INTEGER NOT NULL, software_version INTEGER NOT NULL,
        manufacturer INTEGER NOT NULL, serial INTEGER NOT NULL, ident INTEGER NOT NULL,
        access_level INTEGER NOT NULL, data_file TEXT NOT NULL, image BLOB NOT NULL,
        image_sha256 TEXT NOT NULL, items_read INTEGER NOT NULL, items_changed INTEGER NOT NULL,
        items_unchanged INTEGER NOT NULL, items_skipped INTEGER NOT NULL,
        items_failed INTEGER NOT NULL, verify TEXT NOT NULL, outcome TEXT NOT NULL);
      CREATE INDEX runs_by_time ON runs (time);
      CREATE INDEX runs_by_serial ON runs (serial);
      CREATE TABLE failed_items (run INTEGER NOT NULL REFERENCES runs (id) ON DELETE CASCADE,
        code TEXT NOT NULL, name TEXT NOT NULL);
      CREATE INDEX failed_items_by_run ON failed_items (run);
      INSERT INTO runs VALUES (1, '2026-06-01T08:00:00Z', 'tech', 'bench', 'com1', '/dev/ttyS0',
        'read', 13, 2, 4, 4711, 345, 0, '', x'01', '', 148, 0, 0, 0, 1, '', 'failed');
      INSERT INTO failed_items VALUES (1, '3.01', 'Own Group Address 1');
      PRAGMA user_version = 1;)";
  // later[v - 2] takes version v - 1 to v, as those versions did.
  const char* const later[] = {
      "ALTER TABLE failed_items ADD COLUMN result INTEGER NOT NULL DEFAULT 0;"
      "PRAGMA user_version = 2;",
      "ALTER TABLE runs ADD COLUMN identity_read INTEGER NOT NULL DEFAULT 1;"
      "PRAGMA user_version = 3;",
      "ALTER TABLE runs ADD COLUMN items_exchanged INTEGER NOT NULL DEFAULT 0;"
      "UPDATE runs SET items_exchanged = CASE kind WHEN 'read' THEN items_read ELSE "
      "items_changed + items_unchanged END; PRAGMA user_version = 4;",
      "ALTER TABLE runs ADD COLUMN chain_previous TEXT NOT NULL DEFAULT '';"
      "ALTER TABLE runs ADD COLUMN chain_sha256 TEXT NOT NULL DEFAULT '';"
      "ALTER TABLE runs ADD COLUMN chain_version INTEGER NOT NULL DEFAULT 0;"
      "CREATE INDEX runs_by_ident ON runs (ident); PRAGMA user_version = 5;"};
  for (int version = 1; version <= 5; ++version) {
    SCOPED_TRACE(version);
    fs::remove(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, first, nullptr, nullptr, nullptr), SQLITE_OK);
    for (int v = 2; v <= version; ++v)
      ASSERT_EQ(sqlite3_exec(raw, later[v - 2], nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    auto db = open();
    ASSERT_TRUE(db);
    journal::run_record r = record("2026-12-25T10:00:00Z", 1002, 346, "com2");
    r.failures = {{"53", "TC", -106}};
    std::string error;
    ASSERT_TRUE(db->add(r, error)) << error;
    const auto records = db->history({}, error);
    ASSERT_TRUE(records) << error;
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].failures, r.failures);
    EXPECT_EQ((*records)[1].serial, 4711);
    EXPECT_TRUE((*records)[1].identity_read);
    EXPECT_EQ((*records)[1].items, 148);  // as history listed it
    EXPECT_EQ((*records)[1].failures,
              (std::vector<journal::failed_item>{{"3.01", "Own Group Address 1", 0}}));
    // What the radio held before the old run is not known; its image is as it was.
    const auto old_run = db->find(1, error);
    ASSERT_TRUE(old_run) << error;
    EXPECT_TRUE(old_run->before_image.empty());
    EXPECT_TRUE(old_run->before_items.empty());
    EXPECT_EQ(old_run->image, std::vector<uint8_t>{1});
    for (const char* table : {"runs", "failed_items"})
      EXPECT_EQ(table_info(path, table), table_info(fresh, table)) << table;
    // The old record was chained as it was migrated, the new one after it.
    const auto chain = journal::check_chain(*db, error);
    ASSERT_TRUE(chain) << error;
    EXPECT_EQ(chain->records, 2);
    EXPECT_FALSE(chain->fault);
    EXPECT_EQ((*records)[0].chain_previous, (*records)[1].chain_sha256);
  }
}

// The database's folder must be the user's alone, and the folders above it ones
// no other user could change: another user could otherwise take over the -wal
// and -shm files SQLite makes there by name. Refused before anything is made.
TEST_F(ServiceRecord, AFolderAnotherUserCouldReachIsRefused) {
  const fs::path folder = fs::path(path).parent_path();
  const std::string above = folder.parent_path().string();
  const struct {
    fs::path shared;
    mode_t mode;
    std::string why;
  } cases[] = {
      {folder, 01777, "it may be written by group or others"},  // shared as /tmp is
      {folder, 0770, "its folder " + folder.string() + " may be written by group or others"},
      {above, 0777, "its folder " + above + " may be written by group or others"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shared);
    fs::remove_all(above);
    fs::create_directories(folder);
    chmod(c.shared.c_str(), c.mode);
    std::string error;
    EXPECT_FALSE(journal::service_record::open(path, error));
    EXPECT_EQ(error, folder.string() +
                         ": not used, since another user could reach the service record: " + c.why);
    EXPECT_FALSE(fs::exists(path));
  }
}

// A link of the user's own on the way is followed; the folders made are 0700.
TEST_F(ServiceRecord, TheUsersOwnLinkOnTheWayIsFollowed) {
  fs::create_directory("elsewhere");
  fs::create_directory_symlink("elsewhere", "data");
  EXPECT_TRUE(open());
  EXPECT_TRUE(fs::is_regular_file("elsewhere/radioprog/service.db"));
  EXPECT_EQ(mode_of("elsewhere/radioprog"), 0700u);
}

// As root, with the user nobody in a sticky folder open to all: nobody's link or
// folder on the way is not followed into a folder of root's, and a sticky folder
// as the record's own is refused before nobody's -wal file planted there is used.
TEST_F(ServiceRecord, NobodysLinkOrFolderInASharedFolderIsRefused) {
  SKIP_UNLESS_ROOT();
  const std::string shared = test::sticky_folder();
  fs::create_directory("private");
  chmod("private", 0700);
  const struct {
    std::string as_nobody;  // what nobody does in the shared folder
    std::string path;
    std::string why;
  } cases[] = {
      {"ln -s ../private " + shared + "/xdg", shared + "/xdg/radioprog/service.db",
       shared + "/xdg: another user's link in a shared sticky folder"},
      {"mkdir -m 755 " + shared + "/xdg", shared + "/xdg/radioprog/service.db",
       "its folder " + shared + "/xdg belongs to nobody"},
      {"touch " + shared + "/service.db-wal", shared + "/service.db",
       "it may be written by group or others"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.as_nobody);
    ASSERT_EQ(test::as_nobody(c.as_nobody), 0);
    std::string error;
    EXPECT_FALSE(journal::service_record::open(c.path, error));
    const std::string folder = fs::path(c.path).parent_path().string();
    EXPECT_EQ(error,
              folder + ": not used, since another user could reach the service record: " + c.why);
    EXPECT_TRUE(fs::is_empty("private"));
    EXPECT_FALSE(fs::exists(shared + "/service.db"));
    ASSERT_EQ(test::as_nobody("rm -rf " + shared + "/xdg " + shared + "/service.db-wal"), 0);
  }
}

// The records that waited in the spool move into the database whole, oldest
// first, and leave the spool empty; without a spool there is nothing to move and
// none is made.
TEST_F(ServiceRecord, TheSpoolsRecordsMoveIntoTheDatabaseWhole) {
  auto db = open();
  ASSERT_TRUE(db);
  std::string error;
  const std::string spool_path = journal::spool_path(path);
  EXPECT_EQ(journal::add_spooled(*db, path, error), 0) << error;
  EXPECT_FALSE(fs::exists(spool_path));
  journal::run_record first = record("2026-12-25T12:00:00Z", 3, 347, "com1");
  ASSERT_TRUE(db->add(first, error)) << error;
  std::vector<journal::run_record> waiting = {record("2026-12-25T10:00:00Z", 1, 345, "com1"),
                                              record("2026-12-25T11:00:00Z", 2, 346, "com2")};
  waiting[1].items = 150;
  waiting[1].identity_read = false;
  waiting[1].image = {9, 8, 7};
  waiting[1].failures = {{"2", "Own Individual Number", -106}};
  {
    const auto spool = journal::service_record::open(spool_path, error);
    ASSERT_TRUE(spool) << error;
    for (journal::run_record& r : waiting) ASSERT_TRUE(spool->add(r, error)) << error;
  }
  EXPECT_EQ(mode_of(spool_path), 0600u);
  EXPECT_EQ(journal::add_spooled(*db, path, error), 2) << error;
  // What a record says, but its id.
  const auto said = [](const journal::run_record& r) {
    return r.time + " " + r.port + " " + r.device + " " + std::to_string(r.serial) + " " +
           std::to_string(r.ident) + " " + std::to_string(r.items) + " " +
           std::to_string(r.changed) + " " + std::to_string(r.identity_read) + " " + r.verify +
           " " + r.outcome + " " + r.image_sha256;
  };
  for (std::size_t k = 0; k < waiting.size(); ++k) {
    SCOPED_TRACE(k);
    const auto moved = db->find(static_cast<int64_t>(k) + 2, error);
    ASSERT_TRUE(moved) << error;
    EXPECT_EQ(said(*moved), said(waiting[k]));
    EXPECT_EQ(moved->image, waiting[k].image);
    EXPECT_EQ(moved->failures, waiting[k].failures);
  }
  const auto spool = journal::service_record::open(spool_path, error);
  ASSERT_TRUE(spool) << error;
  EXPECT_TRUE(spool->history({}, error)->empty());
  EXPECT_EQ(journal::add_spooled(*db, path, error), 0) << error;
}

TEST_F(ServiceRecord, EightWritersAtOnceLoseNoRecord) {
  { ASSERT_TRUE(open()); }
  constexpr int writers = 8, each = 25;
  std::vector<pid_t> pids;
  for (int w = 0; w < writers; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::string error;
      auto db = journal::service_record::open(path, error);
      bool ok = db != nullptr;
      for (int k = 0; ok && k < each; ++k) {
        journal::run_record r = record("2026-12-25T10:00:00Z", w, k, "com1");
        ok = db->add(r, error);
      }
      _exit(ok ? 0 : 1);
    }
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto db = open();
  std::string error;
  const auto all = db->history({}, error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->size(), static_cast<std::size_t>(writers * each));
}

}  // namespace
