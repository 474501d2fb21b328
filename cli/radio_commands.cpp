// read and program: runs on the radios at one or more ports.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/drift.h"
#include "cli/fleet.h"
#include "cli/fleet_rows.h"
#include "cli/number_guard.h"
#include "cli/outcome.h"
#include "cli/password.h"
#include "cli/programming.h"
#include "cli/radio_job.h"
#include "files/datafile.h"
#include "link/message_log.h"
#include "os/atomic_file.h"
#include "os/io.h"
#include "os/signals.h"
#include "pages/catalogue.h"
#include "pages/listing.h"
#include "pages/whole_set.h"
#include "radio/identity.h"
#include "radio/program_run.h"
#include "radio/tally.h"
#include "radio/verify.h"
#include "shell/number_holders.h"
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

// The outcome as the run ended, an ending signal's status when one stopped it,
// kept in the service record with what the run exchanged and the image given
// (and the run whose before-image it programmed back, when it restores one):
// the outcome the table shows, so that the two agree.
port_outcome recorded(const port_run& job, port_outcome outcome, journal::run_kind kind,
                      const std::string& path, int level, const std::string& verify,
                      const run_outcome& run, const data_set& set, copy which, int64_t restores = 0,
                      const template_origin& origin = {}) {
  if (const int sig = os::end_signal()) outcome.status = os::signal_status(sig);
  const auto image = build_data_file(set, which);
  const run_facts facts{kind,
                        job.port.name,
                        job.port.device,
                        path,
                        level,
                        outcome.radio_type,
                        job.radio.software().version,
                        end_of(outcome),
                        verify};
  journal::run_record r = record_of(facts, run, {image.begin(), image.end()});
  r.restored_run = restores;
  give_origin(r, origin);
  const record_kept kept = keep_record(job.settings, std::move(r));
  if (!kept.spool.empty())
    job.say("the service record cannot be written now (" + kept.why +
            "): the run's record waits in " + kept.spool +
            " until the next run or history adds it");
  else if (!kept.why.empty())
    job.say("warning: the run is not in the service record: " + kept.why);
  return outcome;
}

// Says when the record gives the number the radio read holds to another radio.
void say_holder(const port_run& job, const run_outcome& read, const data_set& set) {
  const std::optional<unit_identity> id = identity_of(read);
  const journal::fleet_ident n = fleet_ident_of(set, copy::radio);
  if (!id) return;
  if (const std::optional<journal::run_record> other = recorded_holder(job.settings, n, id->serial))
    job.say("warning: " + number_text(n) + " is recorded for serial " +
            std::to_string(other->serial) + " too (run " + std::to_string(other->id) + ", " +
            day_of(*other) + "): two radios of one number are one on the network");
}

port_outcome read_radio(port_run& job, const std::string& path, bool partial, int level) {
  port_outcome outcome;
  run_outcome read;
  data_set set;
  // The radio copy: what the radio gave, also when a failed read took nothing
  // into the screen copy.
  const auto finish = [&] {
    return recorded(job, outcome, journal::run_kind::read, path, level, "", read, set, copy::radio);
  };
  if (!job.reach_radio()) return finish();
  read = job.read_radio_data(set);
  outcome.radio_type = reported_type(read);
  say_items(job, read, true, {"could not be read", "not held by this radio's software"}, outcome);
  if (read.result != run_result::done || os::end_signal()) return finish();
  say_holder(job, read, set);
  outcome.incomplete = outcome.failed > 0;
  if (outcome.incomplete && !partial) {
    job.say("nothing written to " + path + ": " + std::to_string(outcome.failed) +
            (outcome.failed == 1 ? " item" : " items") +
            " could not be read (--partial writes the file all the same)");
    return finish();
  }
  const auto image = build_data_file(set);
  if (is_standard_stream(path)) {
    if (std::string error; !write_to_standard_output(image, error)) {
      job.say(error);
      return finish();
    }
  } else if (const os::write_outcome written = os::write_file_atomic(path, image); !written) {
    job.say("cannot write " + path + ": " + written.cause);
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
  const Settings* settings = args.settings->get();
  if (!settings) return run_failed;  // a settings fault, as on the screen
  const std::vector<radio_port> ports = radio_ports(names, *settings);
  if (ports.empty()) return bad_input;
  std::map<std::string, std::string> paths;  // by the port as written
  for (const radio_port& port : ports) {
    const std::string path = output_path(output, port);
    for (const auto& [other, taken] : paths)
      if (taken == path && !is_standard_stream(path)) {
        complain("%s and %s would both write %s: give -o a pattern that tells them apart",
                 other.c_str(), port.written.c_str(), path.c_str());
        return bad_input;
      }
    // A read takes minutes: a file that cannot be written is told before it.
    if (const std::string refusal = is_standard_stream(path) ? "" : os::save_refusal(path);
        !refusal.empty()) {
      complain("cannot write %s: %s", path.c_str(), refusal.c_str());
      return run_failed;
    }
    paths[port.written] = path;
  }
  const run_password password = ask_run_password(*args.settings, args.text("--password-fd"), false);
  if (password.level < 0) return password.status;
  const int level = password.level;
  const bool partial = args.flag("--partial");
  return run_on_ports(
      ports, *settings,
      [&paths, partial, level](port_run& job) {
        return std::vector{read_radio(job, paths[job.port.written], partial, level)};
      },
      {to_stdout ? stderr : stdout, args.flag("--json")});
}

// "N items changed, M already held their values", of a run that changed only
// what differed.
std::string changes_said(const run_outcome& run) {
  const item_tally t = tally_of(run, false);
  return std::to_string(t.changed) + (t.changed == 1 ? " item" : " items") + " changed, " +
         std::to_string(t.unchanged) + " already held their values";
}

// Why the radio whose identity item the run read is not the one the choice
// wants; empty when it is, or when the choice wants none.
std::string wrong_radio(const program_choice& choice, const item_outcome& identity) {
  if (!choice.serial) return "";
  const std::optional<unit_identity> id = identity_of(identity);
  if (!id)
    return "the radio's unit identity (item " + std::string(unit_identity_item) +
           ") could not be read";
  if (id->serial == *choice.serial) return "";
  return "the radio's serial number is " + std::to_string(id->serial) + ", not " +
         std::to_string(*choice.serial);
}

}  // namespace

port_outcome program_radio(port_run& job, const std::string& path, const program_choice& choice,
                           const data_set& set) {
  port_outcome outcome;
  run_outcome programmed;
  data_set sent = set;
  const auto finish = [&] {
    return recorded(job, outcome, journal::run_kind::program, path, choice.level,
                    verify_said(programmed, choice.verify), programmed, set, copy::screen,
                    choice.restores, choice.origin);
  };
  if (!choice.identity && !job.reach_radio()) return finish();
  // The radio's identity, read once before anything is changed, is an item of the
  // run whatever comes of it.
  programmed.items = {choice.identity ? *choice.identity : read_identity(job.radio)};
  if (const std::string wrong = wrong_radio(choice, programmed.items.front()); !wrong.empty()) {
    job.say(wrong + ": nothing was sent");
    return finish();
  }
  program_options options = choice.options;
  options.verify = choice.verify;
  options.identity = programmed.items.front();
  programmed = program_run(job.view(), job.radio, job.logs, sent, options);
  outcome.radio_type = reported_type(programmed);
  for (const set_failure& f : programmed.check_failures) job.say(failure_line(f));
  if (!programmed.check_failures.empty())
    job.say("the data set fails its checks: nothing was programmed");
  // The run itself names the item it ended at.
  say_items(job, programmed, false, {nullptr, "not held by this radio's software, not programmed"},
            outcome);
  for (const item_outcome& o : programmed.items)
    if (read_back_failed(o)) {
      outcome.notes.push_back(difference_note(o));
      job.say("differs after programming: " + difference_line(o));
    }
  if (programmed.exchanged_all && choice.options.only_changed) job.say(changes_said(programmed));
  // A change the radio refused leaves the run going but the radio not as asked.
  if (programmed.result != run_result::done || outcome.failed > 0) return finish();
  outcome.status = success;
  return finish();
}

namespace {

// The radio a port programmed last, and for which line.
struct programmed_last {
  int line = 0;
  std::optional<unit_identity> radio;
};

// Programs one row of a fleet into the radio on its port once the row's radio
// answers (await_radio), and claims it: the row's outcome, said on its own line.
// before is the line of the port's row before it (0 for none). A row that an
// ending signal reaches before it starts is stopped, nothing sent.
port_outcome program_row(port_run& job, const std::string& path, const program_choice& base,
                         const fleet_row& row, int before, programmed_last& last,
                         radio_claims& claims) {
  port_outcome done;
  const std::string line = "line " + std::to_string(row.line);
  if (const int sig = os::end_signal()) {
    done.status = os::signal_status(sig);  // not started: nothing sent
  } else {
    const radio_found found =
        await_radio(job, {row.line, row.serial, before, last.line, last.radio}, claims);
    // A row without a serial number has its number checked once its radio is known.
    const number_verdict verdict =
        found.right && !row.serial ? check_number_at_radio(fleet_ident_of(row.set, copy::screen),
                                                           identity_of(*found.identity)->serial,
                                                           job.settings, base.reassign)
                                   : number_verdict{};
    if (!verdict.said.empty()) job.say(line + ": " + verdict.said);
    if (found.right) {
      last = {row.line, identity_of(*found.identity)};
      claims.claim(*last.radio);
    }
    if (found.right && verdict.allowed) {
      program_choice choice = base;
      choice.identity = found.identity;
      choice.origin.values = row.values;
      choice.origin.reassigned = row.reassigned || verdict.reassigned;
      done = program_radio(job, path, choice, row.set);
    } else {  // nothing sent: the device failed, the run was stopped, or the number is another's
      run_outcome unsent;
      if (found.identity) unsent.items = {*found.identity};
      done = recorded(job, done, journal::run_kind::program, path, base.level, "", unsent, row.set,
                      copy::screen);
    }
  }
  done.line = row.line;
  if (done.status == success)
    job.say(line + ": programmed and verified");
  else
    job.say(line + ": " + result_text(done) + " (" + std::to_string(done.items) +
            " items exchanged, " + std::to_string(done.failed) + " failed)");
  return done;
}

// Whether the rows' numbers pass check_numbers (cli/number_guard.h), each row
// that takes a number on purpose marked so.
bool numbers_apart(std::vector<fleet_row>& rows, const std::string& csv, const Settings& settings,
                   bool reassign) {
  std::vector<row_number> numbers;
  for (const fleet_row& row : rows)
    numbers.push_back({row.line, row.serial, fleet_ident_of(row.set, copy::screen)});
  const std::optional<std::set<int>> reassigned = check_numbers(numbers, csv, settings, reassign);
  if (!reassigned) return false;
  for (fleet_row& row : rows) row.reassigned = reassigned->count(row.line) > 0;
  return true;
}

// program --each: every row derived and checked first, then the rows of each
// port (its device) one after another, each waiting for its own radio, the ports
// at once.
int program_fleet(const command_args& args, const Settings& settings, int level,
                  const program_choice& base, const data_set& templ) {
  const std::string& path = args.text("FILE");
  std::optional<std::vector<fleet_row>> rows =
      fleet_rows(args.text("--each"), templ, level, settings);
  if (!rows || !numbers_apart(*rows, args.text("--each"), settings, args.flag("--reassign")))
    return run_failed;
  std::vector<radio_port> ports;
  for (const fleet_row& row : *rows)
    if (std::none_of(ports.begin(), ports.end(),
                     [&](const radio_port& p) { return same_device(p, row.port); }))
      ports.push_back(row.port);
  return run_on_ports(ports, settings,
                      [&](port_run& job) {
                        std::vector<port_outcome> done;
                        programmed_last last;
                        radio_claims claims{job};
                        for (const fleet_row& row : *rows) {
                          if (!same_device(row.port, job.port)) continue;
                          const int before = done.empty() ? 0 : done.back().line;
                          done.push_back(program_row(job, path, base, row, before, last, claims));
                        }
                        return done;
                      },
                      {stdout, args.flag("--json")});
}

int program_radios(const command_args& args) {
  const Settings* settings = args.settings->get();
  if (!settings) return run_failed;
  const bool each = !args.text("--each").empty();
  const std::vector<radio_port> ports =
      each ? std::vector<radio_port>{} : radio_ports(args.texts("--port"), *settings);
  if (!each && ports.empty()) {
    if (args.texts("--port").empty()) complain("--port or --each is required");
    return bad_input;
  }
  const std::string& path = args.text("FILE");
  const bool csv_on_input = each && is_standard_stream(args.text("--each"));
  if (csv_on_input && is_standard_stream(path)) {
    complain("the template and the --each file cannot both be standard input");
    return bad_input;
  }
  data_set set;
  if (!load_data_set(set, path)) return bad_input;
  const template_origin origin = origin_of(set, path);
  const run_password password = ask_run_password(*args.settings, args.text("--password-fd"),
                                                 is_standard_stream(path) || csv_on_input);
  if (password.level < 0) return password.status;
  const int level = password.level;
  program_choice choice{each || args.flag("--verify"), {}, level};
  choice.origin = origin;
  choice.reassign = args.flag("--reassign");
  choice.options.only_changed = args.flag("--only-changed");
  if (each) return program_fleet(args, *settings, level, choice, set);
  return run_on_ports(
      ports, *settings,
      [&](port_run& job) { return std::vector{program_radio(job, path, choice, set)}; },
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
    {{"--port", arg_kind::texts, port_arg.help, false, value_kind::port},
     {"FILE", arg_kind::text,
      "The data file, - for standard input; with --each the template of every row", true},
     {"--each", arg_kind::text,
      "A CSV file of radios, one a row: its header names port, optionally serial, and the "
      "items that differ per radio (as set names them); every row is checked whole first, then "
      "programmed with --verify",
      false},
     {"--verify", arg_kind::flag,
      "Read the radio back afterwards and list every item that differs from the file", false},
     {"--only-changed", arg_kind::flag,
      "Change only the items whose values the radio, read just before, does not hold already",
      false},
     {"--reassign", arg_kind::flag,
      "With --each, give a row's radio the individual number that the service record gives "
      "another radio of its fleet, on purpose (its record says so); without it such a row, like "
      "two rows of one number, programs nothing",
      false},
     password_fd_arg,
     json_arg},
    password_rule};

}  // namespace cli
