// The service record kept in a PostgreSQL database of a private server by the
// built radioprog: two benches, each with its own settings, reading radios at
// once into one chain; a server that stops during a run, its record spooled
// and sent later; and the README's workshop set-up, its password
// in ~/.pgpass, with a password in the settings refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/csv.h"
#include "journal/service_record.h"
#include "tests/support/postgres.h"
#include "tests/support/program.h"
#include "tests/support/radiosim.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

namespace shared_record_tests {

const std::string low = std::string(test::low_password) + "\n";

// The shipped settings, with the record in the database of url, as file.
void write_settings_with(const std::string& url, const std::string& file = "radioprog.conf") {
  test::write_settings();
  if (file != "radioprog.conf") std::filesystem::rename("radioprog.conf", file);
  std::ofstream(file, std::ios::app) << "\n[journal]\nurl = " << url << "\n";
}

test::run_result radioprog_with(const std::string& conf, std::vector<std::string> args,
                                const std::string& input = "") {
  args.insert(args.begin(), {"--config", conf});
  return test::radioprog(args, input);
}

struct SharedRecord : ::testing::Test {
  std::string url;
  void SetUp() override {
    const std::string dir = test::enter_temp_dir();
    std::filesystem::create_directory("runtime");
    setenv("XDG_RUNTIME_DIR", (dir + "/runtime").c_str(), 1);
    url = test::fresh_database();
    if (url.empty()) GTEST_SKIP() << "no PostgreSQL server: " << test::postgres().skip_reason;
  }
};

// Two benches, two processes each with its settings, read four radios each at
// once: every run is in the shared record, once, the chain whole in the order
// of the ids; history, its CSV and the chain are the same from either bench.
TEST_F(SharedRecord, TwoBenchesReadingAtOnceKeepEveryRunInOneChain) {
  constexpr int benches = 2, radios = 4;
  std::vector<std::unique_ptr<test::Radiosim>> sims;
  std::vector<pid_t> pids;
  for (int b = 0; b < benches; ++b) {
    const std::string bench = "bench" + std::to_string(b);
    std::filesystem::create_directory(bench);
    ASSERT_EQ(chdir(bench.c_str()), 0);
    write_settings_with(url);
    std::vector<std::string> args = {"--config", "radioprog.conf", "read", "-o", "radio-%p.dat"};
    for (int r = 0; r < radios; ++r) {
      sims.push_back(std::make_unique<test::Radiosim>(test::sample_radio_text()));
      args.insert(args.end(), {"--port", sims.back()->device()});
    }
    pids.push_back(test::start_program(RP_BUILD_DIR "/radioprog", args, low));
    ASSERT_EQ(chdir(".."), 0);
  }
  for (int b = 0; b < benches; ++b) {
    ASSERT_EQ(chdir(("bench" + std::to_string(b)).c_str()), 0);
    const test::run_result r = test::finish_program(pids[static_cast<std::size_t>(b)]);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("service record"), std::string::npos) << r.err;
    ASSERT_EQ(chdir(".."), 0);
  }
  const test::run_result json = radioprog_with("bench0/radioprog.conf", {"history", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json runs = nlohmann::json::parse(json.out);
  ASSERT_EQ(runs.size(), static_cast<std::size_t>(benches * radios));
  std::vector<std::string> ports;
  for (const auto& r : runs) ports.push_back(r["device"]);
  std::vector<std::string> devices;
  for (const auto& sim : sims) devices.push_back(sim->device());
  std::sort(ports.begin(), ports.end());
  std::sort(devices.begin(), devices.end());
  EXPECT_EQ(ports, devices);  // each radio's run once

  for (const char* conf : {"bench0/radioprog.conf", "bench1/radioprog.conf"}) {
    const test::run_result chain = radioprog_with(conf, {"history", "--verify-chain"});
    EXPECT_EQ(chain.status, 0) << chain.err;
    EXPECT_EQ(chain.err, "");  // nothing of the server's own notices
    EXPECT_NE(chain.out.find("the chain of the 8 records in postgresql://"), std::string::npos)
        << chain.out;
    const test::run_result csv = radioprog_with(conf, {"history", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    csv_fault fault;
    const std::optional<csv_table> table = read_csv(csv.out, fault);
    ASSERT_TRUE(table) << fault.reason;
    ASSERT_EQ(table->rows.size(), runs.size());
    EXPECT_EQ(table->header.front(), "id");
    EXPECT_EQ(table->header.back(), "failed_items");
    const auto serial = std::find(table->header.begin(), table->header.end(), "serial");
    ASSERT_NE(serial, table->header.end());
    for (const csv_row& row : table->rows)
      EXPECT_EQ(row.fields[static_cast<std::size_t>(serial - table->header.begin())], "4711");
  }
}

// The server stops while a run is on the line: the run succeeds, says where
// its record went (the spool beside the local database, the server's failure
// named), and once the server is back history --sync sends it, the chain whole.
TEST_F(SharedRecord, ARunWhoseServerStopsWaitsInTheSpoolUntilSync) {
  tools::private_postgres own;  // stopped here, so not the shared one
  ASSERT_TRUE(own.skip_reason.empty()) << own.skip_reason;
  ASSERT_TRUE(own.create_database("workshop"));
  write_settings_with(own.connection("workshop"));
  ASSERT_EQ(test::radioprog({"history"}).status, 0);  // the tables, made
  // At the line's pace of 38400 baud a read takes about a second.
  test::Radiosim sim(test::sample_radio_text(), {"--baud", "38400"}, false);
  const pid_t run = test::start_program(RP_BUILD_DIR "/radioprog",
                                        {"read", "--port", sim.device(), "-o", "r.dat"}, low);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(own.stop());
  const test::run_result r = test::finish_program(run);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string spool = journal::spool_path(journal::default_path());
  EXPECT_NE(r.err.find("the run's record waits in " + spool), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(own.dir), std::string::npos) << r.err;  // the server that failed
  const test::run_result down = test::radioprog({"history", "--sync"});
  EXPECT_EQ(down.status, 1);
  EXPECT_NE(down.err.find("cannot open the service record"), std::string::npos) << down.err;

  ASSERT_TRUE(own.start());
  const test::run_result sync = test::radioprog({"history", "--sync"});
  EXPECT_EQ(sync.status, 0) << sync.err;
  EXPECT_EQ(sync.out.substr(0, sync.out.find(" from ")), "1 runs sent") << sync.out;
  const nlohmann::json runs = nlohmann::json::parse(test::radioprog({"history", "--json"}).out);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0]["device"], sim.device());
  EXPECT_EQ(test::radioprog({"history", "--verify-chain"}).status, 0);
  EXPECT_EQ(test::radioprog({"history", "--sync"}).out.substr(0, 11), "0 runs sent");
}

// The README's workshop set-up, on the private server: a role with a password
// and its database; the bench's password in ~/.pgpass, its settings naming the
// database without it. A password in the settings is refused, and without
// ~/.pgpass the server's refusal is said.
TEST_F(SharedRecord, TheWorkshopSetUpKeepsThePasswordInPgpass) {
  const std::string role = "bench" + std::to_string(getpid());
  const std::string db = "workshop" + std::to_string(getpid());
  bool ok = false;
  test::postgres().sql("postgres", "CREATE ROLE " + role + " LOGIN PASSWORD 'secret'", &ok);
  ASSERT_TRUE(ok);
  ASSERT_TRUE(test::postgres().create_database(db + " OWNER " + role));
  const std::string socket = test::postgres().dir;
  setenv("HOME", std::filesystem::current_path().c_str(), 1);
  unsetenv("PGPASSWORD");
  write_settings_with("postgresql://" + role + "@/" + db + "?host=" + socket);

  const test::run_result refused = test::radioprog({"history", "--verify-chain"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("password"), std::string::npos) << refused.err;

  std::ofstream(".pgpass") << socket << ":5432:" << db << ":" << role << ":secret\n";
  std::filesystem::permissions(
      ".pgpass", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const test::run_result chain = test::radioprog({"history", "--verify-chain"});
  EXPECT_EQ(chain.status, 0) << chain.err;
  EXPECT_NE(chain.out.find("the chain of the 0 records in postgresql://" + role + "@"),
            std::string::npos)
      << chain.out;

  write_settings_with("postgresql://" + role + ":secret@/" + db + "?host=" + socket);
  const test::run_result in_settings = test::radioprog({"history"});
  EXPECT_EQ(in_settings.status, 1);
  EXPECT_NE(in_settings.err.find("\"url\" holds a password: keep it in ~/.pgpass"),
            std::string::npos)
      << in_settings.err;
}

}  // namespace shared_record_tests
