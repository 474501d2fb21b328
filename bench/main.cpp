// How close the reading and programming runs come to the line's own speed: each
// run against radiosim with its line-time model, at 4800 baud (the radio's rate)
// and at 38400 baud, where the program's own work per item shows. Prints, per run,
// the bytes each way, the measured time, the line-time lower bound of that traffic
// and their ratio, the time of a minimal blocking client sending the same command
// lines over the same simulated radio (bench/blocking_client.h) and the run's time
// divided by it, which leaves the simulator's own cost out, the process's CPU
// time beside the wall time, and the read and write system calls per byte on the
// line (both ways) of the run and of the blocking client. Then the
// command line's `program --verify` at 4800 baud on one radio and on eight at
// once, and the ratio of the two times; and what the service record costs on
// each store beside that one radio's run (bench/store_figures.h).
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/blocking_client.h"
#include "bench/fleet_figures.h"
#include "bench/store_figures.h"
#include "bench/timed_run.h"
#include "data/default_data.h"
#include "files/datafile.h"
#include "link/message_log.h"
#include "link/protocol.h"
#include "pages/catalogue.h"
#include "radio/program_run.h"
#include "radio/read_run.h"
#include "tools/radiosim_process.h"
#include "tools/traffic_summary.h"

namespace {

const link_view quiet_link = {
    [](const char*) {}, [](link_problem, const char*) {}, [](int) {}, [] {}, [] { return false; },
    [] { return -1; },
};
const run_view quiet_run = {
    quiet_link,
    [](const char*) {},
    [](int, int) {},
    [] {},
    [](log_point, message_logs&) -> int16_t { return 1; },
    [] { return int(DATA_SET_ALL); },
    [] { return false; },
};

double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The read and write system calls this process has made so far (/proc/self/io),
// or -1 when the kernel does not say.
long io_calls() {
  std::ifstream in("/proc/self/io");
  long calls = 0;
  int found = 0;
  for (std::string key; in >> key;) {
    long value = 0;
    in >> value;
    if (key == "syscr:" || key == "syscw:") {
      calls += value;
      ++found;
    }
  }
  return found == 2 ? calls : -1;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A radiosim with the sample radio at the line's pace of baud.
std::unique_ptr<radiosim::Process> sample_radio(int baud) {
  return std::make_unique<radiosim::Process>(
      file_text(RP_SOURCE_DIR "/tools/sample_radio.json"),
      std::vector<std::string>{"--baud", std::to_string(baud)}, false);
}

struct floor_run {
  double seconds = -1;  // negative when it failed
  long calls = -1;      // its read and write system calls
};

// The blocking client on the command lines of log, on a radiosim of its own.
floor_run floor_time(int baud, const std::string& log) {
  const auto sim = sample_radio(baud);
  if (sim->device().empty()) return {};
  const std::vector<std::string> lines = bench::command_lines(log);
  const long before = io_calls();
  const double seconds = bench::blocking_client(sim->device(), lines);
  return {seconds, io_calls() - before};
}

// One run on a radiosim of its own with the data set, from the login to the end of
// the run.
bool measure(const char* name, int baud, data_set& set,
             run_outcome (*run)(const run_view&, radio_session&, message_logs&, data_set&)) {
  const auto simulated = sample_radio(baud);
  radiosim::Process& sim = *simulated;
  if (sim.device().empty()) {
    std::fprintf(stderr, "radiosim did not start: %s\n", sim.errors().c_str());
    return false;
  }
  radio_session radio;
  message_logs logs;
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = cpu_seconds();
  const long calls_start = io_calls();
  const bool ok = radio.start(sim.device(), quiet_link) == 1 &&
                  run(quiet_run, radio, logs, set).result == run_result::done;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = cpu_seconds() - cpu_start;
  const long calls = io_calls() - calls_start;
  logs.close_all();
  radio.end();
  sim.stop();
  if (!ok) {
    std::fprintf(stderr, "%s at %d baud failed\n", name, baud);
    return false;
  }
  const floor_run floor = floor_time(baud, sim.log());
  if (floor.seconds <= 0) {
    std::fprintf(stderr, "the blocking client of %s at %d baud failed\n", name, baud);
    return false;
  }
  TrafficSummary s;
  if (!parse_summary(sim.summary(), s)) {
    std::fprintf(stderr, "%s at %d baud: radiosim wrote no summary\n", name, baud);
    return false;
  }
  const double bound = s.lower_bound_ms / 1000.0;
  const auto line_bytes = double(s.bytes_received + s.bytes_sent);
  std::printf("%-8s %6d %9ld %9ld %9.3f %9.3f %7.3f %9.3f %7.3f %8.3f %7.2f %7.2f\n", name, baud,
              s.bytes_received, s.bytes_sent, wall, bound, wall / bound, floor.seconds,
              wall / floor.seconds, cpu, double(calls) / line_bytes,
              double(floor.calls) / line_bytes);
  return true;
}

// Programming as it always ran, without the read-back, so that the figures compare.
run_outcome program_sample(const run_view& view, radio_session& radio, message_logs& logs,
                           data_set& set) {
  return program_run(view, radio, logs, set);
}

run_outcome read_sample(const run_view& view, radio_session& radio, message_logs& logs,
                        data_set& set) {
  return read_run(view, radio, logs, set);
}

// radioprog program of the sample, with the options given, on `radios`
// radiosims that hold it at 4800 baud: the wall time in seconds, or a negative
// value when the run failed.
double program_sample(int radios, const std::vector<std::string>& options) {
  std::vector<std::unique_ptr<radiosim::Process>> sims;
  std::vector<std::string> words = {RP_BUILD_DIR "/radioprog", "program",
                                    RP_SOURCE_DIR "/tools/sample.dat"};
  words.insert(words.end(), options.begin(), options.end());
  for (int i = 0; i < radios; ++i) {
    sims.push_back(
        std::make_unique<radiosim::Process>(file_text(RP_SOURCE_DIR "/tools/sample_radio.json"),
                                            std::vector<std::string>{"--baud", "4800"}, false));
    if (sims.back()->device().empty()) return -1;
    words.insert(words.end(), {"--port", sims.back()->device()});
  }
  return bench::timed_run(words, "password");
}

// The time of eight radios programmed and verified at once against that of one
// (its seconds in one), and of the sample programmed again into a radio that
// holds it, with and without --only-changed and --verify.
bool measure_fleet(double& one) {
  // The runs' settings and password are made in a scratch folder of their own, so
  // that a radioprog.conf of the folder the bench starts in is never touched.
  char scratch[] = "/tmp/rpbench.XXXXXX";
  const int back = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (back < 0 || !mkdtemp(scratch) || chdir(scratch) != 0) {
    std::fprintf(stderr, "cannot make a scratch folder for the fleet runs\n");
    if (back >= 0) close(back);
    return false;
  }
  // The bench's runs are no service of a radio: they go into no service record.
  std::ofstream("radioprog.conf") << file_text(RP_SOURCE_DIR "/etc/radioprog.conf")
                                  << "\n[journal]\npath = off\n";
  std::ofstream("password") << "TECH\n";
  one = program_sample(1, {"--verify"});
  const double eight = one < 0 ? -1 : program_sample(8, {"--verify"});
  struct again {
    const char* options;
    std::vector<std::string> words;
    double wall = -1;
  } runs[] = {{"", {}},
              {"--only-changed", {"--only-changed"}},
              {"--verify", {"--verify"}},
              {"--verify --only-changed", {"--verify", "--only-changed"}}};
  for (again& r : runs) r.wall = eight < 0 ? -1 : program_sample(1, r.words);
  std::remove("radioprog.conf");
  std::remove("password");
  const bool returned = fchdir(back) == 0;
  close(back);
  rmdir(scratch);
  bool ok = returned && eight >= 0;
  for (const again& r : runs) ok = ok && r.wall >= 0;
  if (!ok) {
    std::fprintf(stderr, "radioprog program failed\n");
    return false;
  }
  std::printf(
      "\nprogram --verify at 4800 baud: one radio %.3f s, eight radios %.3f s, ratio %.3f\n", one,
      eight, eight / one);
  std::printf("\nthe sample again into a radio that holds it, 4800 baud:\n");
  for (const again& r : runs)
    std::printf("  program %-24s %8.3f s  %.3f of program\n", r.options, r.wall,
                r.wall / runs[0].wall);
  return true;
}

}  // namespace

int main() {
  std::printf("%-8s %6s %9s %9s %9s %9s %7s %9s %7s %8s %7s %7s\n", "run", "baud", "to radio",
              "from", "wall s", "bound s", "ratio", "floor s", "/floor", "cpu s", "calls/B",
              "floor/B");
  bool ok = true;
  for (int baud : {4800, 38400}) {
    data_set read_into, sample;
    set_default_data(read_into, 1, copy::screen);
    ok = measure("read", baud, read_into, read_sample) && ok;
    if (load_data_file(sample, RP_SOURCE_DIR "/tools/sample.dat", 104).at != load_outcome::loaded)
      return 1;
    ok = measure("program", baud, sample, program_sample) && ok;
  }
  double one_radio = -1;
  ok = measure_fleet(one_radio) && ok;
  ok = one_radio > 0 && bench::measure_stores(one_radio) && ok;
  ok = bench::measure_fleet_listing() && ok;
  remove_message_files();
  return ok ? 0 : 1;
}
