// What every store does alike, run against the embedded SQLite database and a
// PostgreSQL database of a private server: history through its filters, the
// chain walked whole, and the first record changed or removed named; then what
// only a shared server meets: benches writing at once, a migration raced, a
// password refused.
#include "journal/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "journal/chain.h"
#include "journal/pg_store.h"
#include "journal/service_record.h"
#include "journal/sha256.h"
#include "tests/journal/sample_run.h"
#include "tests/support/postgres.h"
#include "tests/support/temp_dir.h"

namespace store_tests {

journal::run_record run(const std::string& time, int64_t serial, int ident,
                        const std::string& port) {
  journal::run_record r = test::sample_run(time, serial, ident, port);
  r.failures = {{"53", "TC", -106}};
  return r;
}

// A store of each kind, made fresh for a test, with SQL run on it behind the
// program's back.
struct store_kind {
  const char* name;
  bool postgres;
};

void PrintTo(const store_kind& kind, std::ostream* out) { *out << kind.name; }

class Stores : public ::testing::TestWithParam<store_kind> {
 protected:
  void SetUp() override {
    test::enter_temp_dir();
    if (GetParam().postgres) {
      url_ = test::fresh_database();
      if (url_.empty()) GTEST_SKIP() << "no PostgreSQL server: " << test::postgres().skip_reason;
    }
  }

  journal::store_place place() const { return {journal::default_path(), url_}; }

  std::unique_ptr<journal::store> open() {
    std::string error;
    std::unique_ptr<journal::store> s = journal::open_store(place(), error);
    EXPECT_TRUE(s) << error;
    return s;
  }

  // Runs SQL on the store's database as another program could.
  void tamper(const std::string& sql) {
    if (GetParam().postgres) {
      bool ok = false;
      const std::string said = test::postgres().sql(url_.substr(url_.rfind('=') + 1), sql, &ok);
      ASSERT_TRUE(ok) << said;
      return;
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(journal::default_path().c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(raw);
    sqlite3_close(raw);
  }

  std::string url_;
};

std::vector<int64_t> ids_of(const std::vector<journal::run_record>& records) {
  std::vector<int64_t> ids;
  for (const journal::run_record& r : records) ids.push_back(r.id);
  return ids;
}

TEST_P(Stores, HistoryListsWhatEachFilterTakesNewestFirst) {
  auto db = open();
  ASSERT_TRUE(db);
  std::vector<journal::run_record> added = {run("2026-12-25T10:00:00Z", 4711, 345, "com1"),
                                            run("2026-12-25T11:00:00Z", 4712, 346, "com2"),
                                            run("2026-12-26T09:00:00Z", 4711, 347, "ttyUSB0"),
                                            run("2026-12-26T10:00:00Z", 4711, 345, "com1")};
  added[1].failures.push_back({"3.02", "Own Group Address 2", 0});
  added[3].identity_read = false;  // its serial is not known
  std::string error;
  for (journal::run_record& r : added) ASSERT_TRUE(db->add(r, error)) << error;
  const struct {
    journal::history_filter filter;
    std::vector<int64_t> ids;
  } cases[] = {
      {{}, {4, 3, 2, 1}},
      {{"2026-12-26", {}, {}, ""}, {4, 3}},
      {{"", 4711, {}, ""}, {3, 1}},
      {{"", {}, 345, ""}, {4, 1}},
      {{"", {}, {}, "com1"}, {4, 1}},
      {{"", {}, {}, "/dev/ttyUSB0"}, {3}},
      {{"2026-12-25T10:30", 4712, {}, ""}, {2}},
      {{"", 1, {}, ""}, {}},
  };
  for (const auto& c : cases) {
    const auto listed = db->history(c.filter, error);
    ASSERT_TRUE(listed) << error;
    EXPECT_EQ(ids_of(*listed), c.ids) << c.filter.since << " " << c.filter.port;
    for (const journal::run_record& r : *listed) {
      EXPECT_EQ(r.failures, added[static_cast<std::size_t>(r.id - 1)].failures) << r.id;
      EXPECT_TRUE(r.image.empty());
    }
  }
  const auto found = db->find(2, error);
  ASSERT_TRUE(found) << error;
  EXPECT_EQ(found->image, added[1].image);
  EXPECT_EQ(found->chain_sha256, added[1].chain_sha256);
  EXPECT_EQ(found->chain_previous, added[0].chain_sha256);
  EXPECT_EQ(added[0].chain_previous, journal::chain_start);
  EXPECT_FALSE(db->find(9, error));
  EXPECT_EQ(error, "");
}

// Who holds a number, and which radios a template programmed last: each radio
// by its newest run of the kind the question takes.
TEST_P(Stores, NumbersAndTemplatesAreEachRadiosNewestRuns) {
  auto db = open();
  ASSERT_TRUE(db);
  // A run on a radio of fleet 200/2001, of the kind and outcome given, from
  // template t when t is given.
  const auto radio_run = [](int k, int64_t serial, int ident, const char* kind,
                            const char* outcome, const std::string& t) {
    journal::run_record r =
        run("2026-12-25T10:00:0" + std::to_string(k) + "Z", serial, ident, "com1");
    r.kind = kind;
    r.outcome = outcome;
    r.fleet_prefix = 200;
    r.fleet_number = 2001;
    r.template_name = t;
    r.template_sha256 = t.empty() ? "" : "sha of " + t;
    r.template_values = t.empty() ? "" : "{\"2\":\"" + std::to_string(ident) + "\"}";
    r.image = {static_cast<uint8_t>(k)};
    return r;
  };
  std::vector<journal::run_record> added = {
      radio_run(1, 10, 346, "program", "ok", "t.dat"),
      radio_run(2, 11, 346, "program", "ok", "t.dat"),
      radio_run(3, 10, 350, "read", "ok", ""),             // 10 holds 350 now
      radio_run(4, 12, 347, "program", "ok", "t.dat"),
      radio_run(5, 12, 347, "program", "ok", "u.dat"),     // 12 moved to u.dat
      radio_run(6, 13, 348, "program", "ok", "t.dat"),
      radio_run(7, 13, 348, "program", "failed", "u.dat"), // ended otherwise: 13 stays
  };
  std::string error;
  for (journal::run_record& r : added) ASSERT_TRUE(db->add(r, error)) << error;

  const struct {
    journal::fleet_ident n;
    int64_t serial;
    std::vector<int64_t> ids;
  } held[] = {
      {{200, 2001, 346}, 99, {2}},  // 10's newest number is 350
      {{200, 2001, 346}, 11, {}},
      {{200, 2001, 350}, 11, {3}},
      {{200, 2002, 350}, 11, {}},
      {{200, 2001, 348}, 1, {7}},
  };
  for (const auto& c : held) {
    const auto holders = db->number_holders(c.n, c.serial, error);
    ASSERT_TRUE(holders) << error;
    EXPECT_EQ(ids_of(*holders), c.ids) << c.n.ident << " but " << c.serial;
  }

  const auto radios = db->template_radios("t.dat", error);
  ASSERT_TRUE(radios) << error;
  ASSERT_EQ(radios->size(), 3u);
  const struct {
    int64_t serial, programmed, last;
  } expected[] = {{10, 1, 3}, {11, 2, 2}, {13, 6, 6}};
  for (std::size_t k = 0; k < 3; ++k) {
    const journal::template_radio& r = (*radios)[k];
    EXPECT_EQ(r.programmed.serial, expected[k].serial);
    EXPECT_EQ(r.programmed.id, expected[k].programmed);
    const auto added_as = [&](int64_t id) { return added[static_cast<std::size_t>(id - 1)]; };
    EXPECT_EQ(r.programmed.template_values, added_as(r.programmed.id).template_values);
    EXPECT_EQ(r.last.id, expected[k].last);
    EXPECT_EQ(r.last.image, added_as(r.last.id).image);
  }
  EXPECT_TRUE(db->template_radios("v.dat", error)->empty());
}

// What the radio held before a programming run comes back with its record, not
// with history's list; the run a restore programmed back is listed.
TEST_P(Stores, TheBeforeImageComesBackWithItsRunAndARestoreNamesItsRun) {
  auto db = open();
  ASSERT_TRUE(db);
  journal::run_record programmed = run("2026-12-25T10:00:00Z", 4711, 345, "com1"),
                      restored = run("2026-12-25T11:00:00Z", 4711, 345, "com1");
  programmed.before_image = {7, 0, 255, 1};
  programmed.before_items = journal::before_items_text({"2", "10.03", "86.20"});
  restored.restored_run = 1;
  std::string error;
  ASSERT_TRUE(db->add(programmed, error)) << error;
  ASSERT_TRUE(db->add(restored, error)) << error;
  const auto first = db->find(1, error), second = db->find(2, error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_EQ(first->before_image, programmed.before_image);
  EXPECT_EQ(journal::before_item_codes(first->before_items),
            (std::vector<std::string>{"2", "10.03", "86.20"}));
  EXPECT_EQ(first->restored_run, 0);
  EXPECT_TRUE(second->before_image.empty());
  EXPECT_EQ(second->restored_run, 1);
  const auto listed = db->history({}, error);
  ASSERT_TRUE(listed && listed->size() == 2) << error;
  EXPECT_EQ((*listed)[0].restored_run, 1);
  for (const journal::run_record& r : *listed) {
    EXPECT_TRUE(r.before_image.empty());
    EXPECT_TRUE(r.before_items.empty());
  }
  const auto check = journal::check_chain(*db, error);
  ASSERT_TRUE(check) << error;
  EXPECT_FALSE(check->fault);
}

// The chain of records, walked: whole as added, and each way of changing the
// store behind its back is found at the first record it touched.
TEST_P(Stores, TheChainNamesTheFirstRecordChangedOrRemoved) {
  using kind = journal::chain_fault::kind;
  // The hash that record 2 with another outcome gets, so that its own link
  // holds and only the next record shows the change.
  const auto rehashed = [](journal::run_record r) {
    r.outcome = "ok";
    return journal::chain_hash(r);
  };
  const struct {
    const char* what;
    std::function<std::string(const journal::run_record& second)> sql;
    std::optional<journal::chain_fault> fault;
  } cases[] = {
      {"nothing", [](auto&) { return "SELECT 1"; }, std::nullopt},
      {"a column", [](auto&) { return "UPDATE runs SET serial = 9 WHERE id = 2"; },
       journal::chain_fault{kind::changed, 2}},
      {"an image", [](auto&) { return "UPDATE runs SET image_sha256 = 'x' WHERE id = 3"; },
       journal::chain_fault{kind::changed, 3}},
      {"a failed item", [](auto&) { return "UPDATE failed_items SET code = '54' WHERE run = 3"; },
       journal::chain_fault{kind::changed, 3}},
      {"a before-image's items",
       [](auto&) { return "UPDATE runs SET before_items = '2' WHERE id = 3"; },
       journal::chain_fault{kind::changed, 3}},
      {"a failed item removed", [](auto&) { return "DELETE FROM failed_items WHERE run = 2"; },
       journal::chain_fault{kind::changed, 2}},
      {"a record removed", [](auto&) { return "DELETE FROM runs WHERE id = 2"; },
       journal::chain_fault{kind::removed, 2}},
      {"the first removed", [](auto&) { return "DELETE FROM runs WHERE id = 1"; },
       journal::chain_fault{kind::removed, 1}},
      {"a record rehashed",
       [&](const journal::run_record& second) {
         return "UPDATE runs SET outcome = 'ok', chain_sha256 = '" + rehashed(second) +
                "' WHERE id = 2";
       },
       journal::chain_fault{kind::changed, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (IsSkipped()) return;
    std::string error;
    journal::run_record second;
    {
      auto db = open();
      ASSERT_TRUE(db);
      for (int k = 0; k < 4; ++k) {
        journal::run_record r =
            run("2026-12-25T10:00:0" + std::to_string(k) + "Z", 4711, k, "com1");
        ASSERT_TRUE(db->add(r, error)) << error;
        if (k == 1) second = r;
      }
    }
    tamper(c.sql(second));
    auto db = open();
    ASSERT_TRUE(db);
    const auto check = journal::check_chain(*db, error);
    ASSERT_TRUE(check) << error;
    if (!c.fault) {
      EXPECT_EQ(check->records, 4);
      EXPECT_FALSE(check->fault);
      continue;
    }
    ASSERT_TRUE(check->fault);
    EXPECT_EQ(check->fault->what, c.fault->what);
    EXPECT_EQ(check->fault->id, c.fault->id);
  }
}

// What only a shared server meets, on a fresh database of the private server.
struct SharedStore : ::testing::Test {
  std::string url;
  void SetUp() override {
    test::enter_temp_dir();
    url = test::fresh_database();
    if (url.empty()) GTEST_SKIP() << "no PostgreSQL server: " << test::postgres().skip_reason;
  }
  std::string sql(const std::string& text) {
    return test::postgres().sql(url.substr(url.rfind('=') + 1), text);
  }
};

// Runs each(k) in `count` processes at once, released together: whether every
// one returned true.
bool all_at_once(int count, const std::function<bool(int)>& each) {
  int go[2];
  if (pipe(go) != 0) return false;
  std::vector<pid_t> pids;
  for (int k = 0; k < count; ++k) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      char c;
      const bool released = read(go[0], &c, 1) == 0;  // at the close of the other end
      _exit(released && each(k) ? 0 : 1);
    }
    pids.push_back(pid);
  }
  close(go[0]);
  close(go[1]);
  bool ok = true;
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

// Benches that open a new database at once migrate it once: each version made
// and noted once, by one of them, the others finding it made.
TEST_F(SharedStore, BenchesOpeningANewDatabaseAtOnceMigrateItOnce) {
  ASSERT_TRUE(all_at_once(6, [&](int) {
    std::string error;
    const bool opened = journal::pg_store::open(url, error) != nullptr;
    if (!opened) std::fprintf(stderr, "%s\n", error.c_str());
    return opened;
  }));
  std::string versions;
  for (int v = 1; v <= journal::schema_version(); ++v) versions += std::to_string(v) + "\n";
  EXPECT_EQ(sql("SELECT version FROM migrations ORDER BY version"), versions);
  // A database of a newer program is left alone.
  sql("INSERT INTO migrations VALUES (99, 'later')");
  std::string error;
  EXPECT_FALSE(journal::pg_store::open(url, error));
  EXPECT_NE(error.find("made by a newer program (schema 99)"), std::string::npos) << error;
}

// Benches adding records at once lose none, and all of them form one chain in
// the order of their ids.
TEST_F(SharedStore, BenchesAddingAtOnceMakeOneWholeChain) {
  constexpr int benches = 4, each = 10;
  { ASSERT_TRUE(journal::pg_store::open(url, *std::make_unique<std::string>())); }
  ASSERT_TRUE(all_at_once(benches, [&](int bench) {
    std::string error;
    const auto db = journal::pg_store::open(url, error);
    for (int k = 0; db && k < each; ++k) {
      journal::run_record r = run("2026-12-25T10:00:00Z", bench, k, "com1");
      if (!db->add(r, error)) break;
      if (k == each - 1) return true;
    }
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }));
  std::string error;
  const auto db = journal::pg_store::open(url, error);
  ASSERT_TRUE(db) << error;
  const auto check = journal::check_chain(*db, error);
  ASSERT_TRUE(check) << error;
  EXPECT_EQ(check->records, benches * each);
  EXPECT_FALSE(check->fault);
  const auto all = db->history({}, error);
  ASSERT_TRUE(all) << error;
  ASSERT_EQ(all->size(), static_cast<std::size_t>(benches * each));
  for (int bench = 0; bench < benches; ++bench) {
    const auto mine = db->history({"", bench, {}, ""}, error);
    ASSERT_TRUE(mine) << error;
    ASSERT_EQ(mine->size(), static_cast<std::size_t>(each));
    for (int k = 0; k < each; ++k)  // newest first, each bench's own in its order
      EXPECT_EQ((*mine)[static_cast<std::size_t>(k)].ident, each - 1 - k);
  }
}

// A connection that holds a password is refused before anything connects; one
// that names no reachable server says why.
TEST(PgConnection, APasswordIsRefusedAndAFaultSaid) {
  for (const char* with_password :
       {"postgresql://bench:secret@records.example/workshop", "host=records password=secret",
        "postgresql://bench@records.example/workshop?password=secret"})
    EXPECT_NE(journal::connection_fault(with_password).find("holds a password"), std::string::npos)
        << with_password;
  for (const char* fine : {"postgresql://bench@records.example/workshop?sslmode=verify-full",
                           "host=records dbname=workshop", "workshop"})
    EXPECT_EQ(journal::connection_fault(fine), "") << fine;
  EXPECT_NE(journal::connection_fault("host='open").find("is no PostgreSQL connection"),
            std::string::npos);
  std::string error;
  EXPECT_FALSE(journal::pg_store::open("host=/nonexistent dbname=workshop", error));
  EXPECT_NE(error.find("/nonexistent"), std::string::npos) << error;
}

const store_kind kinds[] = {{"SQLite", false}, {"PostgreSQL", true}};
INSTANTIATE_TEST_SUITE_P(, Stores, ::testing::ValuesIn(kinds),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace store_tests
