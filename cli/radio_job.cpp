#include "cli/radio_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/json_form.h"
#include "cli/outcome.h"
#include "cli/password.h"
#include "cli/port.h"
#include "cli/progress.h"
#include "convert/reply.h"
#include "data/records.h"
#include "link/message_log.h"
#include "link/protocol.h"
#include "os/io.h"
#include "os/signals.h"
#include "os/terminal_text.h"
#include "pages/catalogue.h"
#include "radio/log_display.h"
#include "radio/program_run.h"
#include "radio/read_run.h"
#include "radio/tally.h"
#include "shell/settings.h"

namespace cli {

namespace {

constexpr int parent_poll_ms = 100;  // how often the parent looks for a signal

// An item in messages: its name and code, or its code alone.
std::string item_label(const item_outcome& o) {
  if (const char* name = o.field ? log_name_of(*o.field) : nullptr)
    return name + (" (" + o.code + ")");
  return "item " + o.code;
}

// A problem in the command line's words.
const char* problem_text(link_problem what) {
  switch (what) {
    case link_problem::port_not_opened: return "cannot open the port";
    case link_problem::connection_lost: return "Radio connection lost";
    case link_problem::log_not_opened: return "cannot make the run's message log";
  }
  return "";
}

// One child's runs on its port: its exit status, the worst of them. The child's
// message logs are its own (link/message_log.h) and go with it. Each outcome is as
// its run ended and was recorded (an ending signal's status when one stopped it);
// a job that gave none failed, or was stopped.
int run_child(port_run& run, const port_job& job) {
  std::vector<port_outcome> outcomes = job(run);
  run.logs.close_all();
  remove_message_files();
  run.radio.end();
  if (outcomes.empty()) {
    outcomes.emplace_back();
    if (const int sig = os::end_signal()) outcomes.back().status = os::signal_status(sig);
  }
  int worst = success;
  for (const port_outcome& o : outcomes) {
    run.report(o);
    worst = std::max(worst, o.status);
  }
  return worst;
}

// What the parent knows of one child.
struct child {
  radio_port port;
  pid_t pid = -1;
  int fd = -1;
  int claims_fd = -1;                  // where the other ports' claims go to it
  report_stream received;              // what it reported
  std::vector<port_outcome> outcomes;  // as the child reported them
};

// What a child reported: its progress and messages are shown, its outcomes
// kept, and a radio it claims goes to every other child.
void take_report(std::vector<child>& children, std::size_t row, const port_report& report,
                 progress_board& board) {
  child& c = children[row];
  if (const auto* p = std::get_if<progress_report>(&report)) {
    board.update(row, p->done, p->total);
  } else if (const auto* m = std::get_if<message_report>(&report)) {
    board.print("radioprog: " + c.port.written + ": " + m->text);
  } else if (const auto* o = std::get_if<port_outcome>(&report)) {
    c.outcomes.push_back(*o);
  } else {
    for (std::size_t i = 0; i < children.size(); ++i)
      if (i != row && children[i].claims_fd >= 0)
        os::write_text(children[i].claims_fd, report_record(report));
  }
}

// Reads what the children send until every pipe is closed.
void follow_children(std::vector<child>& children, progress_board& board) {
  bool passed_on = false;
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i].fd >= 0) {
        fds.push_back({children[i].fd, POLLIN, 0});
        rows.push_back(i);
      }
    if (fds.empty()) return;
    if (os::end_signal() && !passed_on) {
      for (const child& c : children) kill(c.pid, SIGTERM);
      passed_on = true;
    }
    if (os::poll_ready(fds.data(), fds.size(), parent_poll_ms) <= 0) continue;
    for (std::size_t k = 0; k < fds.size(); ++k) {
      if (!fds[k].revents) continue;
      child& c = children[rows[k]];
      char buffer[512];
      const ssize_t got = os::read_some(c.fd, buffer, sizeof buffer);
      if (got <= 0) {
        close(c.fd);
        c.fd = -1;
        continue;
      }
      c.received.add(buffer, static_cast<std::size_t>(got));
      while (const std::optional<port_report> report = c.received.next())
        take_report(children, rows[k], *report, board);
    }
  }
}

// The summary, a line (or JSON object) per outcome: by port, or by CSV line (in
// a column of its own) when the outcomes are a fleet's rows; the port column is
// as wide as the longest port name.
void print_summary(const std::vector<child>& children, const summary_form& form) {
  struct table_line {
    const radio_port* port;
    const port_outcome* outcome;
  };
  std::vector<table_line> lines;
  int width = static_cast<int>(std::strlen("port"));
  bool rows = false;
  for (const child& c : children) {
    width = std::max(width, static_cast<int>(c.port.written.size()));
    for (const port_outcome& o : c.outcomes) {
      lines.push_back({&c.port, &o});
      rows = rows || o.line > 0;
    }
  }
  // A port whose rows went unreported (line 0) comes last.
  const auto order = [](const table_line& t) {
    return t.outcome->line > 0 ? t.outcome->line : INT_MAX;
  };
  if (rows)
    std::stable_sort(lines.begin(), lines.end(),
                     [&](const table_line& a, const table_line& b) { return order(a) < order(b); });
  if (form.json) {
    std::vector<run_row> runs;
    for (const table_line& t : lines)
      runs.push_back({*t.port, *t.outcome, result_text(*t.outcome)});
    print_json_runs(form.to, runs);
    return;
  }
  std::FILE* to = form.to;
  const int line_width = rows ? 5 : 0;  // the line column with the blank before it
  std::fprintf(to, "%-*s%*s %-10s %6s %8s %6s  %s\n", width, "port", line_width, rows ? "line" : "",
               "radio type", "items", "warnings", "failed", "result");
  for (const table_line& t : lines) {
    const port_outcome& o = *t.outcome;
    const std::string type = o.radio_type ? std::to_string(o.radio_type) : "unknown";
    const std::string line = !rows ? "" : o.line > 0 ? std::to_string(o.line) : "-";
    std::fprintf(to, "%-*s%*s %-10s %6d %8d %6d  %s\n", width, os::masked(t.port->written).c_str(),
                 line_width, line.c_str(), type.c_str(), o.items, o.warnings, o.failed,
                 result_text(o));
  }
}

int exit_status_of(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  return WIFSIGNALED(wait_status) ? os::signal_status(WTERMSIG(wait_status)) : run_failed;
}

}  // namespace

journal::run_end end_of(const port_outcome& o) {
  if (o.status == success) return journal::run_end::ok;
  if (o.status > os::signal_status(0)) return journal::run_end::stopped;
  return o.incomplete ? journal::run_end::incomplete : journal::run_end::failed;
}

const char* result_text(const port_outcome& o) { return journal::text_of(end_of(o)); }

port_run::port_run(const radio_port& on, const Settings& given, int report_fd, int claims_fd)
    : port(on), settings(given), report_fd_(report_fd), claims_fd_(claims_fd) {
  const link_view link = {
      [](const char*) {},
      [this](link_problem what, const char* detail) {
        problem_said_ = true;
        say(std::string(problem_text(what)) + ": " + detail);
      },
      [](int) {},
      [] {},
      [] { return false; },  // an ending signal stops a command-line run
      [] { return -1; },
  };
  view_ = {
      link,
      [this](const char* text) { say(text); },
      [this](int done, int total) {
        report(progress_report{done, total});
      },
      [] {},
      [](log_point, message_logs&) { return int16_t{1}; },  // the outcome says what is logged
      [] { return int(DATA_SET_NONE); },                    // the command takes the data itself
      [] { return false; },  // an ending signal stops a command-line run
  };
}

void port_run::report(const port_report& what) const {
  os::write_text(report_fd_, report_record(what));
}

void port_run::say(const std::string& text) const {
  std::string line = text;
  std::replace(line.begin(), line.end(), '\n', ' ');
  report(message_report{line});
}

bool port_run::reach_radio() {
  problem_said_ = false;
  if (radio.start(port.device, view_.link) == 1) return true;
  if (!problem_said_ && !os::end_signal()) say("no answer from the radio on " + port.device);
  return false;
}

run_outcome port_run::read_radio_data(data_set& set) {
  run_outcome run = read_run(view_, radio, logs, set);
  if (run.result != run_result::done || os::end_signal()) return run;
  run_view quiet = view_;
  quiet.notice = [](const char*) {};  // no screen data to speak of
  take_data_set(quiet, set, DATA_SET_ALL, run.items);
  return run;
}

void say_items(const port_run& job, const run_outcome& run, bool read,
               const item_meanings& meanings, port_outcome& outcome) {
  const item_tally tally = tally_of(run, read);
  outcome.items = tally.items;
  outcome.warnings = tally.skipped + tally.left_out;
  outcome.failed = tally.failed;
  for (const item_outcome& o : run.items) {
    if (!counted(o, read)) continue;
    const char* meaning = nullptr;
    item_note::kind what;
    if (item_failed(o)) {
      meaning = meanings.failed;
      what = item_note::failed;
    } else if (o.change_refused) {
      meaning = "the radio refused the change";
      what = item_note::refused;
    } else if (o.result == LINK_NOT_HELD) {
      meaning = meanings.not_held;
      what = item_note::not_held;
    } else if (o.value_left_out) {
      meaning = "sent without its call type, which this radio's software does not hold";
      what = item_note::value_left_out;
    } else {
      continue;
    }
    outcome.notes.push_back({what, o.code});
    if (meaning && run.exchanged_all) job.say(item_label(o) + ": " + meaning);
  }
}

item_note difference_note(const item_outcome& item) {
  item_note n{
      item.verified == verify_result::differs ? item_note::differs : item_note::not_read_back,
      item.code};
  n.sent_shown = item.sent_shown;
  n.read_back_shown = item.read_back_shown;
  n.sent = item.sent;
  n.read_back = item.read_back;
  return n;
}

std::vector<radio_port> radio_ports(const std::vector<std::string>& values,
                                    const Settings& settings) {
  std::vector<radio_port> ports;
  for (const std::string& v : values) {
    const std::optional<std::string> device = port_device(v, settings);
    if (!device) return {};
    const std::size_t slash = v.find_last_of('/');
    const radio_port port{slash == std::string::npos ? v : v.substr(slash + 1), *device, v};
    if (std::none_of(ports.begin(), ports.end(),
                     [&](const radio_port& p) { return same_device(p, port); }))
      ports.push_back(port);
  }
  return ports;
}

bool same_device(const radio_port& a, const radio_port& b) {
  struct stat sa {}, sb {};
  if (stat(a.device.c_str(), &sa) != 0 || stat(b.device.c_str(), &sb) != 0)
    return a.device == b.device;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool radio_claims::holds(const unit_identity& id) const {
  return std::find(taken.begin(), taken.end(), id) != taken.end();
}

void radio_claims::claim(const unit_identity& id) {
  taken.push_back(id);
  job.report(id);
}

void radio_claims::learn() {
  char buffer[512];
  for (ssize_t got; (got = os::read_some(job.claims_fd(), buffer, sizeof buffer)) > 0;)
    received.add(buffer, static_cast<std::size_t>(got));
  while (const std::optional<port_report> claim = received.next())
    if (const auto* id = std::get_if<unit_identity>(&*claim)) taken.push_back(*id);
}

int run_on_ports(const std::vector<radio_port>& ports, const Settings& settings,
                 const port_job& job, const summary_form& summary) {
  os::catch_end_signals();
  std::fflush(nullptr);  // nothing buffered is written twice
  std::vector<child> children;
  std::vector<std::string> labels;
  const pid_t parent = getpid();
  for (const radio_port& port : ports) {
    int p[2] = {-1, -1}, q[2];
    if (pipe(p) != 0 || pipe2(q, O_NONBLOCK) != 0) {
      complain("cannot start the run on %s: %s", port.written.c_str(), std::strerror(errno));
      for (const int fd : p)
        if (fd >= 0) close(fd);
      break;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      // A child ends with its parent, as after any ending signal: nothing is
      // written or programmed for a run nobody follows. A parent that died before
      // this was set is seen at once.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      if (getppid() != parent) os::request_end(SIGTERM);
      for (const child& c : children) {
        close(c.fd);
        close(c.claims_fd);
      }
      close(p[0]);
      close(q[1]);
      port_run run(port, settings, p[1], q[0]);
      const int status = run_child(run, job);
      std::fflush(nullptr);
      _exit(status);
    }
    close(p[1]);
    close(q[0]);
    if (pid < 0) {
      close(p[0]);
      close(q[1]);
      complain("cannot start the run on %s: %s", port.written.c_str(), std::strerror(errno));
      break;
    }
    child c;
    c.port = port;
    c.pid = pid;
    c.fd = p[0];
    c.claims_fd = q[1];
    children.push_back(c);
    labels.push_back(port.written);
  }
  {
    progress_board board(2, labels);
    follow_children(children, board);
  }
  int worst = children.size() == ports.size() ? success : run_failed;
  for (child& c : children) {
    close(c.claims_fd);
    int wait_status = 0;
    while (waitpid(c.pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    if (c.outcomes.empty())
      c.outcomes.emplace_back().status = std::max(exit_status_of(wait_status), int{run_failed});
    for (const port_outcome& o : c.outcomes) worst = std::max(worst, o.status);
  }
  print_summary(children, summary);
  const int written = finish_output();
  if (const int sig = os::end_signal()) return os::signal_status(sig);
  return std::max(worst, written);
}

}  // namespace cli
