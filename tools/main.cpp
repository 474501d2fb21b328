// radiosim: a simulated radio on a pseudo-terminal, for tests, demonstrations and
// training without a radio. See usage below and the README.
#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/records.h"
#include "tools/simulator.h"

namespace {

const char usage[] =
    "usage: radiosim --memory FILE [options]\n"
    "  --memory FILE         the item memory (JSON), saved back when a change is made\n"
    "                        (again: radios to put on the cable in turn)\n"
    "  --link PATH           also make PATH a symbolic link to the radio's device\n"
    "  --summary FILE        write a summary of the traffic (JSON) at the end\n"
    "  --log FILE            append the command log to FILE (default: standard error)\n"
    "  --baud N              the line's rate for the line-time model (default 4800)\n"
    "  --fast                answer at once instead of at the line's pace\n"
    "faults:\n"
    "  --wrong-echo N        echo the N-th byte received (from 1) wrongly\n"
    "  --drop-echo N         take the N-th byte received (from 1) without echoing it\n"
    "  --silent-after N      fall silent after N command lines\n"
    "  --error ITEM=CODE     answer a read of ITEM with {CODE}, e.g. 3.01=E16\n"
    "  --change-error ITEM=CODE  answer a change of ITEM with {CODE}\n"
    "  --ignore-change ITEM  answer a change of ITEM as done but keep the old values\n"
    "  --garbage ITEM        answer a read of ITEM (or, for ITEM login, the login's\n"
    "                        status check) with noise and no prompt\n"
    "  --drop-byte ITEM      damage a byte of the reply to a read of ITEM on the line\n"
    "  --nul-reply ITEM      answer a read of ITEM with a NUL before its values\n"
    "  --help                this help;  --version  the program's version\n"
    "The radio's device path is printed on standard output. SIGUSR1 takes the radio\n"
    "off the cable, SIGUSR2 puts the next radio of the --memory list on in its place.\n"
    "SIGINT, SIGTERM or SIGHUP end the run. A memory file radiosim may not write\n"
    "(such as the sample radio in /usr/share/radioprog) keeps its changes in a copy\n"
    "in the current folder.\n";

enum {
  memory,
  link,
  summary,
  log,
  baud,
  fast,
  wrong_echo,
  drop_echo,
  silent_after,
  error,
  change_error,
  ignore_change,
  garbage,
  drop_byte,
  nul_reply,
  help,
  version
};

const option long_options[] = {
    {"memory", required_argument, nullptr, memory},
    {"link", required_argument, nullptr, link},
    {"summary", required_argument, nullptr, summary},
    {"log", required_argument, nullptr, log},
    {"baud", required_argument, nullptr, baud},
    {"fast", no_argument, nullptr, fast},
    {"wrong-echo", required_argument, nullptr, wrong_echo},
    {"drop-echo", required_argument, nullptr, drop_echo},
    {"silent-after", required_argument, nullptr, silent_after},
    {"error", required_argument, nullptr, error},
    {"change-error", required_argument, nullptr, change_error},
    {"ignore-change", required_argument, nullptr, ignore_change},
    {"garbage", required_argument, nullptr, garbage},
    {"drop-byte", required_argument, nullptr, drop_byte},
    {"nul-reply", required_argument, nullptr, nul_reply},
    {"help", no_argument, nullptr, help},
    {"version", no_argument, nullptr, version},
    {nullptr, 0, nullptr, 0},
};

bool whole_number(const char* text, long least, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return *text && !*end && out >= least;
}

// ITEM=CODE into the table; false when the text has no '=' or an empty side.
bool item_code(const std::string& text, std::map<std::string, std::string>& table) {
  const auto eq = text.find('=');
  if (eq == 0 || eq == std::string::npos || eq + 1 == text.size()) return false;
  table[text.substr(0, eq)] = text.substr(eq + 1);
  return true;
}

// What the command line asks for: a run, or the help or version text alone.
enum class Asked { run, help, version, usage_error };

Asked parse(int argc, char** argv, SimOptions& o) {
  for (int c; (c = getopt_long(argc, argv, "", long_options, nullptr)) != -1;) {
    long n = 0;
    bool ok = true;
    switch (c) {
      case memory: o.memory_files.push_back(optarg); break;
      case link: o.link_path = optarg; break;
      case summary: o.summary_file = optarg; break;
      case log: o.log_file = optarg; break;
      case baud:
        ok = whole_number(optarg, 1, n) && n <= 115200;
        o.baud = static_cast<int>(n);
        break;
      case fast: o.line_time = false; break;
      case wrong_echo:
        ok = whole_number(optarg, 1, n);
        o.faults.wrong_echo.insert(n);
        break;
      case drop_echo:
        ok = whole_number(optarg, 1, n);
        o.faults.dropped_echo.insert(n);
        break;
      case silent_after:
        ok = whole_number(optarg, 0, n);
        o.faults.silent_after = n;
        break;
      case error: ok = item_code(optarg, o.faults.read_errors); break;
      case change_error: ok = item_code(optarg, o.faults.change_errors); break;
      case ignore_change: o.faults.ignored_changes.insert(optarg); break;
      case garbage: o.faults.garbage.insert(optarg); break;
      case drop_byte: o.faults.line_errors.insert(optarg); break;
      case nul_reply: o.faults.nul_replies.insert(optarg); break;
      case help: return Asked::help;
      case version: return Asked::version;
      default: return Asked::usage_error;
    }
    if (!ok) {
      std::fprintf(stderr, "radiosim: %s: not a valid value\n", optarg);
      return Asked::usage_error;
    }
  }
  return optind == argc && !o.memory_files.empty() ? Asked::run : Asked::usage_error;
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions options;
  switch (parse(argc, argv, options)) {
    case Asked::run: return run_radiosim(options);
    case Asked::help: std::fputs(usage, stdout); return 0;
    case Asked::version: std::printf("radiosim %s\n", version_text(sw_version).c_str()); return 0;
    case Asked::usage_error: break;
  }
  std::fputs(usage, stderr);
  return 2;
}
