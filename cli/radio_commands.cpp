// read and program: runs on the radios at one or more ports.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/outcome.h"
#include "cli/password.h"
#include "cli/radio_job.h"
#include "files/datafile.h"
#include "link/message_log.h"
#include "os/atomic_file.h"
#include "os/io.h"
#include "os/signals.h"
#include "pages/catalogue.h"
#include "pages/listing.h"
#include "radio/program_run.h"
#include "shell/service_record.h"
#include "shell/settings.h"

namespace cli {

namespace {

constexpr char port_placeholder[] = "%p";

// The file a read on port writes: the pattern with the port's name for every
// placeholder.
std::string output_path(const std::string& pattern, const radio_port& port) {
  std::string path = pattern;
  for (std::size_t at; (at = path.find(port_placeholder)) != std::string::npos;)
    path.replace(at, sizeof port_placeholder - 1, port.name);
  return path;
}

// What the service record says of a run on a port: the radio as the run left
// the screen copy.
run_facts facts_of(const char* kind, const radio_port& port, const std::string& path, int level,
                   const port_outcome& outcome, const std::string& verify) {
  return {kind,  port.name,          port.device, path,
          level, outcome.radio_type, 0,           outcome.status == success,
          verify};
}

// Keeps the run's record; one that cannot be written is a warning of the run.
void record(const run_facts& facts, const run_outcome& run,
            const std::array<uint8_t, data_file_size>& image) {
  const std::string why = keep_record(record_of(facts, run, {image.begin(), image.end()}));
  if (!why.empty()) say("warning: the run is not in the service record: " + why);
}

port_outcome read_radio(radio_session& radio, const radio_port& port, const std::string& path,
                        bool partial, int level) {
  port_outcome outcome;
  run_outcome read;
  const auto finish = [&] {
    record(facts_of("read", port, path, level, outcome, ""), read, build_data_file());
    return outcome;
  };
  if (!reach_radio(radio, port)) return finish();
  read = read_radio_data(radio);
  outcome.items = items_exchanged();
  outcome.radio_type = reported_type(read, true);
  say_items(read, {"could not be read", "not held by this radio's software"}, outcome);
  if (read.result != 1 || os::end_signal()) return finish();
  outcome.incomplete = outcome.failed > 0;
  if (outcome.incomplete && !partial) {
    say("nothing written to " + path + ": " + std::to_string(outcome.failed) +
        (outcome.failed == 1 ? " item" : " items") +
        " could not be read (--partial writes the file all the same)");
    return finish();
  }
  const auto image = build_data_file();
  if (is_standard_stream(path)) {
    if (std::string error; !write_to_standard_output(image, error)) {
      say(error);
      return outcome;
    }
  } else if (const os::write_outcome written = os::write_file_atomic(path, image); !written) {
    say("cannot write " + path + ": " + written.cause);
    return finish();
  }
  if (!outcome.incomplete) outcome.status = success;
  return finish();
}

int read_radios(const command_args& args) {
  const std::vector<std::string>& names = args.texts("--port");
  const std::string& output = args.text("-o,--output");
  const bool to_stdout = is_standard_stream(output);
  if (names.size() > 1 && to_stdout) {
    complain("-o - (standard output) takes one port");
    return bad_input;
  }
  if (to_stdout && isatty(STDOUT_FILENO)) {
    complain("-o -: standard output is a terminal; send the data file to a file or a pipe");
    return bad_input;
  }
  if (names.size() > 1 && output.find(port_placeholder) == std::string::npos) {
    complain("with several ports, -o needs %s for the port's name, such as radio-%s.dat",
             port_placeholder, port_placeholder);
    return bad_input;
  }
  if (!load_run_settings()) return run_failed;  // a settings fault, as on the screen
  const std::vector<radio_port> ports = radio_ports(names);
  if (ports.empty()) return bad_input;
  std::map<std::string, std::string> paths;
  for (const radio_port& port : ports) {
    const std::string path = output_path(output, port);
    // A read takes minutes: a file that cannot be written is told before it.
    if (const std::string refusal = is_standard_stream(path) ? "" : os::save_refusal(path);
        !refusal.empty()) {
      complain("cannot write %s: %s", path.c_str(), refusal.c_str());
      return run_failed;
    }
    paths[port.name] = path;
  }
  const run_password password = ask_run_password(args.text("--password-fd"), false);
  if (password.level < 0) return password.status;
  const int level = password.level;
  calc_fields_and_strings();
  const bool partial = args.flag("--partial");
  return run_on_ports(ports,
                      [&paths, partial, level](const radio_port& port, radio_session& radio) {
                        return read_radio(radio, port, paths[port.name], partial, level);
                      },
                      {to_stdout ? stderr : stdout, args.flag("--json")});
}

// Whether the radio both takes and gives the item: only those can be verified.
bool read_back(const listed_item& item) {
  static const std::set<std::string> codes = [] {
    std::set<std::string> both;
    for (const form_spec* page = form_specs; page->fields; ++page)
      for (const field_spec* f = page->fields; f->data; ++f)
        if (f->mode == 'B') both.insert(f->item);
    return both;
  }();
  return !item.item.empty() && codes.count(item.item);
}

// Reads the radio back and says every programmed item whose value differs from
// the data set programmed, and every item that could not be read back: true when
// none does.
bool verified(radio_session& session, port_outcome& outcome) {
  const std::vector<listed_page> programmed = list_data_set();
  close_message_files();
  const run_outcome read = read_radio_data(session);
  port_outcome back;
  say_items(read, {"could not be read back", nullptr}, back);
  outcome.failed += back.failed;
  if (read.result != 1 || back.failed) return false;
  const std::vector<listed_page> radio = list_data_set();
  const std::vector<std::string>& skipped = logged(LOG_TX_WARN);
  const std::vector<item_difference> found =
      differences(programmed, radio, [&skipped](const listed_item& item) {
        return read_back(item) &&
               std::find(skipped.begin(), skipped.end(), item.name) == skipped.end();
      });
  for (const item_difference& d : found) say("differs after programming: " + difference_line(d));
  return found.empty();
}

// How a programming run on each port goes.
struct program_choice {
  bool verify;
  program_options options;
  int level;
};

// "N items changed, M already held their values", of a run that changed only
// what differed.
std::string changes_said(const run_outcome& run) {
  int changed = 0, unchanged = 0;
  for (const item_outcome& item : run.items) {
    if (item.field == radio_type_field() || item.result != LINK_OK) continue;
    ++(item.unchanged ? unchanged : changed);
  }
  return std::to_string(changed) + (changed == 1 ? " item" : " items") + " changed, " +
         std::to_string(unchanged) + " already held their values";
}

port_outcome program_radio(radio_session& radio, const radio_port& port, const std::string& path,
                           const program_choice& choice) {
  const bool verify = choice.verify;
  const int level = choice.level;
  port_outcome outcome;
  run_outcome programmed;
  std::string verify_result;
  const auto sent = build_data_file();  // before a read-back takes the radio's values
  const auto finish = [&] {
    record(facts_of("program", port, path, level, outcome, verify_result), programmed, sent);
    return outcome;
  };
  if (!reach_radio(radio, port)) return finish();
  programmed = program_run(port_view, radio, choice.options);
  outcome.items = items_exchanged();
  outcome.radio_type = reported_type(programmed, false);
  // The run itself names the item it ended at.
  say_items(programmed, {nullptr, "not held by this radio's software, not programmed"}, outcome);
  if (!logged(LOG_TX_CONV).empty()) say("the data set fails its checks: nothing was programmed");
  if (programmed.result != 1) return finish();
  if (choice.options.only_changed) say(changes_said(programmed));
  if (verify) {
    const bool same = verified(radio, outcome);
    verify_result = same ? "passed" : "failed";
    if (!same) return finish();
  }
  outcome.status = success;
  return finish();
}

int program_radios(const command_args& args) {
  if (!load_run_settings()) return run_failed;
  const std::vector<radio_port> ports = radio_ports(args.texts("--port"));
  if (ports.empty()) return bad_input;
  const std::string& path = args.text("FILE");
  if (!load_data_set(path)) return bad_input;
  const run_password password =
      ask_run_password(args.text("--password-fd"), is_standard_stream(path));
  if (password.level < 0) return password.status;
  const int level = password.level;
  calc_fields_and_strings();
  program_choice choice{args.flag("--verify"), {}, level};
  choice.options.only_changed = args.flag("--only-changed");
  return run_on_ports(ports,
                      [&path, &choice](const radio_port& port, radio_session& radio) {
                        return program_radio(radio, port, path, choice);
                      },
                      {stdout, args.flag("--json")});
}

constexpr arg_row port_arg = {"--port", arg_kind::texts,
                              "The radio's serial port: a device path, or com1 or com2 of "
                              "radioprog.conf; more than once for several radios at once",
                              true, value_kind::port};

constexpr arg_row password_fd_arg = {"--password-fd", arg_kind::text, password_fd_help, false,
                                     value_kind::number};

constexpr arg_row json_arg = {
    "--json", arg_kind::flag,
    "Give the summary as JSON: each port's run with its counts, result and status, and the "
    "items that failed or that the radio does not hold",
    false};

}  // namespace

const command_row read_command = {
    "read",
    "Read every item of the radio into a data file",
    read_radios,
    {port_arg,
     {"-o,--output", arg_kind::text,
      "The data file to write, - for standard output (the summary then goes to standard "
      "error); with several ports a pattern in which %p stands for the port's name (com1, "
      "com2, or the device's file name)",
      true},
     {"--partial", arg_kind::flag,
      "Write the data file also when items could not be read; they keep their default values "
      "there (the status is 1 all the same)",
      false},
     password_fd_arg,
     json_arg},
    password_rule};

const command_row program_command = {
    "program",
    "Check a data file and program it into the radio; nothing is sent when a check fails",
    program_radios,
    {port_arg,
     {"FILE", arg_kind::text, "The data file, - for standard input", true},
     {"--verify", arg_kind::flag,
      "Read the radio back afterwards and list every item that differs from the file", false},
     {"--only-changed", arg_kind::flag,
      "Change only the items whose values the radio, read just before, does not hold already",
      false},
     password_fd_arg,
     json_arg},
    password_rule};

}  // namespace cli
