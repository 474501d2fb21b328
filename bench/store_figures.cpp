#include "bench/store_figures.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/timed_run.h"
#include "journal/service_record.h"
#include "journal/sha256.h"
#include "journal/store.h"
#include "tools/private_postgres.h"

namespace bench {

namespace {

constexpr int times = 9;  // each figure is the median of this many
constexpr int few = 1000, many = 100000;
constexpr int serials = 1000;  // the radios the records are spread over
constexpr int64_t first_serial = 4000;

// A record of a programming run as a run leaves it: a whole image, two items failed.
journal::run_record sample_record(int64_t serial) {
  journal::run_record r;
  journal::stamp(r);
  r.port = "ttyUSB0";
  r.device = "/dev/ttyUSB0";
  r.kind = "program";
  r.radio_type = 13;
  r.serial = serial;
  r.ident = static_cast<int>(serial);
  r.fleet_prefix = 200;
  r.fleet_number = 2001;
  r.data_file = "fleet.dat";
  r.image.assign(1631, 0x5a);
  r.image_sha256 = journal::sha256_hex(r.image);
  r.items = 149;
  r.changed = 147;
  r.failed = 2;
  r.failures = {{"53", "TC", -106}, {"3.02", "Own Group Address 2", -106}};
  r.verify = "failed";
  r.outcome = "failed";
  return r;
}


// A store measured: where it is, and how SQL runs on it behind the program's back.
struct measured_store {
  const char* name;
  journal::store_place place;
  std::function<bool(const std::string&)> sql;
};

// Keeps a record as a run does: the store opened, the record added, closed.
bool keep_one(const journal::store_place& place, int64_t serial) {
  std::string error;
  const std::unique_ptr<journal::store> db = journal::open_store(place, error);
  journal::run_record r = sample_record(serial);
  if (db && db->add(r, error)) return true;
  std::fprintf(stderr, "a record cannot be added: %s\n", error.c_str());
  return false;
}

// The SQL that takes the store's records from `few` to `many`: each copied anew,
// on the next serial and individual number, until there are enough, as later
// runs on other radios would be; then the store tidied and its statistics made
// (vacuum), as a server that has run for a while has them.
std::string fill_sql(bool postgres) {
  const std::string next = "(id + (SELECT max(id) FROM runs)) % " + std::to_string(serials);
  const std::string first = std::to_string(first_serial);
  std::string sql;
  for (int n = few; n < many; n *= 2)
    sql +=
        "CREATE TEMP TABLE copies AS SELECT * FROM runs; UPDATE copies SET id = id + (SELECT "
        "max(id) FROM runs), serial = " +
        first + " + " + next + ", ident = " + first + " + " + next +
        "; INSERT INTO runs SELECT * FROM copies; DROP TABLE copies; ";
  sql += "DELETE FROM runs WHERE id > " + std::to_string(many) + "; ";
  if (postgres) sql += "SELECT setval(pg_get_serial_sequence('runs', 'id'), max(id)) FROM runs; ";
  return sql;
}

struct figures {
  double keep_few = -1, keep_many = -1;       // a record kept, s
  double serial = -1, ident = -1, find = -1;  // queries in the process, s
  double number = -1;                         // the radios holding a fleet's number, s
  double serial_command = -1;                 // history --serial, the whole command, s
};

std::string conf_of(const measured_store& s) {
  const std::string conf = s.name + std::string(".conf");
  std::ofstream out(conf);
  std::ifstream shipped(RP_SOURCE_DIR "/etc/radioprog.conf");
  out << shipped.rdbuf() << "\n[journal]\npath = " << s.place.path << "\n";
  if (!s.place.url.empty()) out << "url = " << s.place.url << "\n";
  return conf;
}

bool measure_store(const measured_store& s, figures& f) {
  for (int k = 0; k < few - times; ++k)
    if (!keep_one(s.place, first_serial + k % serials)) return false;
  f.keep_few = median_seconds([&] { return keep_one(s.place, first_serial); });
  const bool postgres = !s.place.url.empty();
  if (f.keep_few < 0 || !s.sql(fill_sql(postgres)) ||
      !s.sql(postgres ? "VACUUM ANALYZE" : "VACUUM; ANALYZE"))
    return false;
  f.keep_many = median_seconds([&] { return keep_one(s.place, first_serial); });
  std::string error;
  const std::unique_ptr<journal::store> db = journal::open_store(s.place, error);
  if (!db) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  const auto listed = [&](const journal::history_filter& filter) {
    const auto records = db->history(filter, error);
    return records && !records->empty();
  };
  f.serial = median_seconds([&] { return listed({"", first_serial + 7, {}, ""}); });
  f.ident = median_seconds([&] {
    return listed({"", {}, static_cast<int>(first_serial) + 7, ""});
  });
  f.find = median_seconds([&] { return db->find(many / 2, error).has_value(); });
  f.number = median_seconds([&] {
    const auto holders =
        db->number_holders({200, 2001, static_cast<int>(first_serial) + 7}, 1, error);
    return holders && !holders->empty();
  });
  const std::string conf = conf_of(s);
  f.serial_command = median_seconds([&] {
    return timed_run({RP_BUILD_DIR "/radioprog", "--config", conf, "history", "--serial",
                      std::to_string(first_serial + 7)}) >= 0;
  });
  return f.keep_many >= 0 && f.serial >= 0 && f.ident >= 0 && f.find >= 0 && f.number >= 0 &&
         f.serial_command >= 0;
}


}  // namespace

double median_seconds(const std::function<bool()>& f) {
  std::vector<double> seconds;
  for (int k = 0; k < times; ++k) {
    const auto start = std::chrono::steady_clock::now();
    if (!f()) return -1;
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[times / 2];
}

bool sqlite_sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  char* message = nullptr;
  const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "%s\n", message ? message : sqlite3_errmsg(db));
  sqlite3_free(message);
  sqlite3_close(db);
  return ok;
}

bool measure_stores(double run_seconds) {
  char scratch[] = "/tmp/rpbench.XXXXXX";
  if (!mkdtemp(scratch)) return false;
  const std::string dir = scratch;
  const std::string path = dir + "/records/service.db";
  tools::private_postgres server({}, false, true);
  if (!server.skip_reason.empty() || !server.create_database("bench")) {
    std::fprintf(stderr, "no PostgreSQL server for the figures: %s\n", server.skip_reason.c_str());
    std::filesystem::remove_all(dir);
    return false;
  }
  const std::vector<measured_store> stores = {
      {"SQLite", {path, ""}, [&](const std::string& sql) { return sqlite_sql(path, sql); }},
      {"PostgreSQL",
       {dir + "/spool/service.db", server.connection("bench")},
       [&](const std::string& sql) {
         bool ok = false;
         const std::string said = server.sql("bench", sql, &ok);
         if (!ok) std::fprintf(stderr, "%s\n", said.c_str());
         return ok;
       }}};
  const int back = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool ok = back >= 0 && chdir(dir.c_str()) == 0;
  // The command's own start and end, without the record: the reference of its time.
  const double version = median_seconds([] {
    return timed_run({RP_BUILD_DIR "/radioprog", "--version"}) >= 0;
  });
  std::printf(
      "\nthe service record, median of %d (a record kept: opened, added, closed, as a run keeps "
      "it;\nof run: of program --verify on one radio at 4800 baud, %.3f s; queries over %d "
      "records,\n~%d runs each; number: the radios holding one individual number of a fleet; "
      "the command: radioprog history --serial, /ver: of radioprog --version, %.1f ms):\n",
      times, run_seconds, many, many / serials, 1000 * version);
  std::printf("%-11s %10s %8s %11s %8s %10s %10s %9s %10s %11s %6s\n", "store", "kept 1k s",
              "of run", "kept 100k s", "of run", "serial ms", "ident ms", "by id ms", "number ms",
              "command ms", "/ver");
  for (const measured_store& s : stores) {
    figures f;
    if (!ok || !measure_store(s, f)) {
      std::fprintf(stderr, "the %s store could not be measured\n", s.name);
      ok = false;
      break;
    }
    std::printf("%-11s %10.4f %7.2f%% %11.4f %7.2f%% %10.2f %10.2f %9.2f %10.2f %11.1f %6.2f\n",
                s.name, f.keep_few, 100 * f.keep_few / run_seconds, f.keep_many,
                100 * f.keep_many / run_seconds, 1000 * f.serial, 1000 * f.ident, 1000 * f.find,
                1000 * f.number, 1000 * f.serial_command, f.serial_command / version);
  }
  if (back >= 0) {
    ok = fchdir(back) == 0 && ok;
    close(back);
  }
  std::filesystem::remove_all(dir);
  return ok;
}

}  // namespace bench
