// What every store does alike, run against the embedded SQLite database and a
// PostgreSQL database of a private server: history through its filters, the
// chain walked whole, and the first record changed or removed named; then what
// only a shared server meets: benches writing at once, a migration raced, a
// password refused.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "journal/store.h"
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
      const std::string said =
          test::postgres().sql(url_.substr(url_.rfind('=') + 1), sql, &ok);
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
  std::vector<journal::run_record> added = {
      run("2026-12-25T10:00:00Z", 4711, 345, "com1"), run("2026-12-25T11:00:00Z", 4712, 346, "com2"),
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
      {"a before-image's items", [](auto&) { return "UPDATE runs SET before_items = '2' WHERE id = 3"; },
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
        journal::run_record r = run("2026-12-25T10:00:0" + std::to_string(k) + "Z", 4711, k, "com1");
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

const store_kind kinds[] = {{"SQLite", false}, {"PostgreSQL", true}};
INSTANTIATE_TEST_SUITE_P(, Stores, ::testing::ValuesIn(kinds),
                         [](const auto& kind) { return std::string(kind.param.name); });

}  // namespace store_tests
