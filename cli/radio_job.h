// Command-line runs on radios: the ports that --port names, the password, and the
// runs themselves. Every run on a port goes on in a child process of its own, so
// that each port has a driver of its own and all of them go on at once, each with
// message logs of its own (link/message_log.h). What a child
// shows goes to the parent, which writes it on standard error under the port's
// name above one progress line per port, and ends with a summary table on
// standard output: a line per port, or per row of a fleet.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/port_report.h"
#include "journal/service_record.h"
#include "link/message_log.h"
#include "radio/identity.h"
#include "radio/items.h"
#include "radio/run_view.h"
#include "shell/settings.h"

namespace cli {

struct radio_port {
  std::string name;  // com1, com2, or the device's file name
  std::string device;
  std::string written;  // as the user wrote it: what messages and the summary show
};

// The ports of the --port values, com1 and com2 as the settings give them, one per
// device they open (the same file, after links, is one port under the name
// written first): empty after a message when one names no port.
std::vector<radio_port> radio_ports(const std::vector<std::string>& values,
                                    const Settings& settings);

// Whether two ports open the same device: the same file after links, or, for a
// path that names no file, the same path.
bool same_device(const radio_port& a, const radio_port& b);

// The note of an item that the read-back found otherwise (differs or unread).
item_note difference_note(const item_outcome& item);

// How the summary of the runs is given: the table, or JSON, on to.
struct summary_form {
  std::FILE* to = stdout;
  bool json = false;
};

// How a run ended (ok, stopped by a signal, incomplete or failed), and that as its
// row of the table says it.
journal::run_end end_of(const port_outcome& o);
const char* result_text(const port_outcome& o);

// What the items of a run that went wrong mean, for their messages; null for
// items that are not said.
struct item_meanings {
  const char* failed;
  const char* not_held;
};

// The runs on one port, in the port's child process: the port, the session for
// the radio on it, the settings, and the pipes to the parent, which shows what
// the runs say.
class port_run {
 public:
  port_run(const radio_port& on, const Settings& settings, int report_fd, int claims_fd);
  port_run(const port_run&) = delete;
  port_run& operator=(const port_run&) = delete;

  const radio_port& port;
  const Settings& settings;
  radio_session radio;
  message_logs logs;  // the logs of the runs, the child's own

  // What the runs show, for the command line: problems and notices are said,
  // progress goes to the port's progress line, the logs are not said (the command
  // says what came of the items from the run's outcome), and a read takes no data
  // set itself (read_radio_data does).
  const run_view& view() const { return view_; }

  // Writes text as a message of the run, under the port's name.
  void say(const std::string& text) const;

  // Reaches the radio on the port as the radio frame does (driver, login,
  // software version): false after a message.
  bool reach_radio();

  // The reading run with the view into the data set, every item then taken into
  // its screen copy when the run went through (its result 1).
  run_outcome read_radio_data(data_set& set);

  // Sends a report to the parent (cli/port_report.h).
  void report(const port_report& what) const;
  // Where the parent passes the other ports' claims (radio_claims).
  int claims_fd() const { return claims_fd_; }

 private:
  int report_fd_;
  int claims_fd_;
  bool problem_said_ = false;  // the link said why it failed
  run_view view_;
};

// Gives outcome the counts of the run, a read or a programming run (radio/tally.h),
// and notes in outcome's notes each counted item that failed (a change the radio
// refused among them) or that the radio's software does not hold, or not wholly;
// when the run went through (its result 1) the job says each as "NAME (CODE):
// meaning" ("item CODE" for an item without a name). A run that ended early has
// said why.
void say_items(const port_run& job, const run_outcome& run, bool read,
               const item_meanings& meanings, port_outcome& outcome);

// The radios that the runs on the ports have taken: a run on one port claims the
// radio it is about to program, and the runs on the others learn of it, so that
// no radio is programmed twice in one run of the program.
struct radio_claims {
  const port_run& job;
  std::vector<unit_identity> taken{};  // this port's claims and those learnt so far
  report_stream received{};            // the other ports' claims, as they arrive

  bool holds(const unit_identity& id) const;
  // Adds the radio to taken and tells the other ports.
  void claim(const unit_identity& id);
  // Adds the claims the other ports have made since the last call.
  void learn();
};

// The runs on one port: the outcome of each, in the order they ran (one, or one
// per row of a fleet on the port).
using port_job = std::function<std::vector<port_outcome>(port_run&)>;

// Runs job for every port with the settings, each in a child process, and waits for all of them; an
// ending signal is passed on to them, and a child that outlives its parent gets SIGTERM. The
// summary, a line (or JSON object) per outcome, ordered by CSV line when the outcomes are a fleet's
// rows, goes as summary says (to standard error when standard output carries data). Returns the
// worst exit status.
int run_on_ports(const std::vector<radio_port>& ports, const Settings& settings,
                 const port_job& job, const summary_form& summary = {});

}  // namespace cli
