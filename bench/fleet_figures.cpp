#include "bench/fleet_figures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/store_figures.h"
#include "bench/timed_run.h"
#include "files/datafile.h"
#include "journal/record_columns.h"
#include "journal/service_record.h"
#include "journal/sha256.h"
#include "os/process.h"

namespace bench {

namespace {

constexpr int radios = 10000;
constexpr int drifted_every = 10;  // one radio in this many holds another value
constexpr char template_name[] = "fleet7.dat";

// A programming run from the template on one radio, its own value (its
// individual number) entered, with the image given.
journal::run_record programmed(const data_set& set, const std::string& sha256, int64_t serial) {
  journal::run_record r;
  journal::stamp(r);
  r.port = "ttyUSB0";
  r.device = "/dev/ttyUSB0";
  r.kind = "program";
  r.serial = serial;
  r.ident = 346;
  r.fleet_prefix = 200;
  r.fleet_number = 2001;
  r.data_file = template_name;
  const auto image = build_data_file(set);
  r.image.assign(image.begin(), image.end());
  r.image_sha256 = journal::sha256_hex(r.image);
  r.verify = "passed";
  r.outcome = "ok";
  r.template_name = template_name;
  r.template_sha256 = sha256;
  r.template_values = R"({"2":"346"})";
  return r;
}

// The SQL that adds `radios` copies of run 1 on serial numbers of their own,
// one in drifted_every with the image of run 2.
std::string fill_sql() {
  std::string columns;
  for (const journal::column<journal::run_record>& c : journal::run_columns())
    if (c.use != journal::column_use::given)
      columns += std::string(columns.empty() ? "" : ", ") + "\"" + c.name + "\"";
  std::string values = columns;
  const auto replace = [&](const std::string& column, const std::string& value) {
    values.replace(values.find("\"" + column + "\""), column.size() + 2, value);
  };
  replace("serial", "1000 + k");
  replace("image", "CASE WHEN k % " + std::to_string(drifted_every) +
                       " = 0 THEN (SELECT image FROM runs WHERE id = 2) ELSE image END");
  return "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " +
         std::to_string(radios) + ") INSERT INTO runs (" + columns + ") SELECT " + values +
         " FROM n, runs WHERE runs.id = 1; DELETE FROM runs WHERE id <= 2; VACUUM; ANALYZE";
}

// The median wall time of the command, which must end with a status of at most
// `worst`; negative when it does not.
double median_command(const std::vector<std::string>& argv, int worst) {
  return median_seconds([&] { return timed_run(argv, {}, worst) >= 0; });
}

// The radios of each status that fleet lists, as `uniq -c` counts them.
std::string statuses(const std::string& conf, const std::string& tmpl) {
  return os::run_program({"sh", "-c",
                          "\"$0\" --config \"$1\" fleet --csv-out \"$2\" | cut -d, -f1,2 | "
                          "uniq | cut -d, -f2 | sort | uniq -c",
                          RP_BUILD_DIR "/radioprog", conf, tmpl},
                         {}, 120000)
      .output;
}

}  // namespace

bool measure_fleet_listing() {
  char scratch[] = "/tmp/rpfleet.XXXXXX";
  if (!mkdtemp(scratch)) return false;
  const std::string dir = scratch;
  const std::string path = dir + "/records/service.db", tmpl = dir + "/" + template_name;
  data_set set;
  bool ok = load_data_file(set, RP_SOURCE_DIR "/tools/sample.dat", load_all_records).at ==
            load_outcome::loaded;
  const auto image = build_data_file(set);
  const std::string sha256 = journal::sha256_hex(image);
  std::ofstream(tmpl, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
  put_i16(set.unit[0] + unit_field::own_indiv, 346);
  data_set drifted = set;
  put_i16(drifted.unit[0] + unit_field::home_zone, 9);
  std::string error;
  if (ok) {
    const std::unique_ptr<journal::service_record> db = journal::service_record::open(path, error);
    journal::run_record current = programmed(set, sha256, 1),
                        moved = programmed(drifted, sha256, 2);
    ok = db && db->add(current, error) && db->add(moved, error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
  }
  ok = ok && sqlite_sql(path, fill_sql());
  const std::string conf = dir + "/radioprog.conf";
  {
    std::ofstream out(conf);
    std::ifstream shipped(RP_SOURCE_DIR "/etc/radioprog.conf");
    out << shipped.rdbuf() << "\n[journal]\npath = " << path << "\n";
  }
  std::string counted;
  const double fleet =
      !ok ? -1 : median_command({RP_BUILD_DIR "/radioprog", "--config", conf, "fleet", tmpl}, 1);
  const double all =
      fleet < 0
          ? -1
          : median_command({RP_BUILD_DIR "/radioprog", "--config", conf, "history", "--csv"}, 0);
  if (fleet >= 0) counted = statuses(conf, tmpl);
  std::filesystem::remove_all(dir);
  if (fleet < 0 || all < 0) {
    std::fprintf(stderr, "fleet could not be measured\n");
    return false;
  }
  std::printf(
      "\nfleet %s over %d radios in SQLite, one in %d drifted, median: %.3f s; history --csv "
      "of the same records %.3f s, fleet/history %.2f; the radios listed by status:\n%s",
      template_name, radios, drifted_every, fleet, all, fleet / all, counted.c_str());
  return true;
}

}  // namespace bench
