// read and program: runs on the radios at one or more ports.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/outcome.h"
#include "cli/radio_job.h"
#include "convert/item_table.h"
#include "files/datafile.h"
#include "link/message_log.h"
#include "os/atomic_file.h"
#include "os/signals.h"
#include "pages/catalogue.h"
#include "pages/listing.h"
#include "radio/program_run.h"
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

port_outcome read_radio(radio_session& radio, const radio_port& port, const std::string& path) {
  port_outcome outcome;
  if (!reach_radio(radio, port)) return outcome;
  run_outcome run;
  const int16_t read = read_radio_data(radio, run);
  outcome.items = items_exchanged();
  outcome.warnings = run.count(item_result::not_held);
  if (read != 1 || os::end_signal()) return outcome;
  const auto image = build_data_file();
  if (const os::write_outcome written = os::write_file_atomic(path, image); !written) {
    say("cannot write " + path + ": " + written.cause);
    return outcome;
  }
  outcome.status = success;
  return outcome;
}

int read_radios(const command_args& args) {
  const std::vector<std::string>& names = args.texts("--port");
  const std::string& output = args.text("-o,--output");
  if (names.size() > 1 && output.find(port_placeholder) == std::string::npos) {
    complain("with several ports, -o needs %s for the port's name, such as radio-%s.dat",
             port_placeholder, port_placeholder);
    return bad_input;
  }
  if (!load_run_settings()) return run_failed;  // a settings fault, as on the screen
  const std::vector<radio_port> ports = radio_ports(names);
  if (ports.empty()) return bad_input;
  if (!password_given()) return run_failed;
  calc_fields_and_strings();
  std::map<std::string, std::string> paths;
  for (const radio_port& port : ports) paths[port.name] = output_path(output, port);
  return run_on_ports(ports, [&paths](const radio_port& port, radio_session& radio) {
    return read_radio(radio, port, paths[port.name]);
  });
}

// Whether the radio both takes and gives the item: only those can be verified.
bool read_back(const listed_item& item) {
  const item_ref row = find_item(item.item);
  return row && row.row->mode == 'B';
}

// Reads the radio back and says every programmed item whose value differs from
// the data set programmed: true when none does.
bool verified(radio_session& session, const run_outcome& programming) {
  const std::vector<listed_page> programmed = list_data_set();
  close_message_files();
  run_outcome read;
  if (read_radio_data(session, read) != 1) return false;
  const std::vector<listed_page> radio = list_data_set();
  const std::vector<std::string> lines =
      differences(programmed, radio, [&programming](const listed_item& item) {
        const item_outcome* sent = programming.find(item.item);
        return read_back(item) && !(sent && sent->result == item_result::not_held);
      });
  for (const std::string& line : lines) say("differs after programming: " + line);
  return lines.empty();
}

port_outcome program_radio(radio_session& radio, const radio_port& port, bool verify) {
  port_outcome outcome;
  if (!reach_radio(radio, port)) return outcome;
  run_outcome run;
  const int16_t programmed = program_run(port_view, radio, run);
  say_programming(run, programmed == 1);
  outcome.items = items_exchanged();
  outcome.warnings = run.count(item_result::not_held);
  if (run.count(item_result::check_failed) > 0)
    say("the data set fails its checks: nothing was programmed");
  if (programmed != 1 || (verify && !verified(radio, run))) return outcome;
  outcome.status = success;
  return outcome;
}

int program_radios(const command_args& args) {
  if (!load_run_settings()) return run_failed;
  const std::vector<radio_port> ports = radio_ports(args.texts("--port"));
  if (ports.empty()) return bad_input;
  if (!load_data_set(args.text("FILE"))) return bad_input;
  if (!password_given()) return run_failed;
  calc_fields_and_strings();
  const bool verify = args.flag("--verify");
  return run_on_ports(ports, [verify](const radio_port& port, radio_session& radio) {
    return program_radio(radio, port, verify);
  });
}

constexpr arg_row port_arg = {"--port", arg_kind::texts,
                              "The radio's serial port: a device path, or com1 or com2 of "
                              "radioprog.conf; more than once for several radios at once",
                              true};

}  // namespace

const command_row read_command = {
    "read",
    "Read every item of the radio into a data file",
    read_radios,
    {port_arg,
     {"-o,--output", arg_kind::text,
      "The data file to write; with several ports a pattern in which %p stands for the port's "
      "name (com1, com2, or the device's file name)",
      true}}};

const command_row program_command = {
    "program",
    "Check a data file and program it into the radio; nothing is sent when a check fails",
    program_radios,
    {port_arg,
     {"FILE", arg_kind::text, "The data file", true},
     {"--verify", arg_kind::flag,
      "Read the radio back afterwards and list every item that differs from the file", false}}};

}  // namespace cli
