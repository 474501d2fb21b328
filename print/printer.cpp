// The printer: a device or file path, or a spooler command; its readiness and the
// handing over of a listing.
#include "print/printer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <span>
#include <sstream>

#include "kit/cp437.h"
#include "os/atomic_file.h"
#include "os/clock.h"
#include "os/io.h"
#include "os/process.h"

namespace {

// How many times initialise_prn looks, and the pause before each look again.
constexpr int ready_looks = 3;
constexpr int ready_pause_ms = 1000;

// How long lpstat may take to answer, a spooler to take a listing, and a device
// to make room for more of it.
constexpr int lpstat_limit_ms = 3000;
constexpr int spooler_limit_ms = 60000;
constexpr int device_wait_ms = 30000;

// lpstat's answers are parsed in its own words, not translated ones.
const std::vector<std::string> untranslated = {"LC_ALL=C", "LANG=C"};

// The CUPS clients: the options naming the destination, the server (which
// lpstat is given as -h) and the job's title.
struct CupsClient {
  const char* name;
  const char* destination;
  const char* server;
  const char* title;
};
constexpr CupsClient cups_clients[] = {{"lp", "-d", "-h", "-t"}, {"lpr", "-P", "-H", "-T"}};

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string base_name(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The CUPS client a spooler command runs, or null.
const CupsClient* cups_client_of(const std::vector<std::string>& command) {
  if (command.empty()) return nullptr;
  for (const CupsClient& client : cups_clients)
    if (base_name(command.front()) == client.name) return &client;
  return nullptr;
}

// The value of an option given as "-x value" or "-xvalue", or empty.
std::string option_value(const std::vector<std::string>& command, const std::string& option) {
  for (std::size_t i = 1; i < command.size(); ++i) {
    if (command[i] == option && i + 1 < command.size()) return command[i + 1];
    if (command[i].size() > option.size() && command[i].starts_with(option))
      return command[i].substr(option.size());
  }
  return {};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);)
    if (!l.empty()) lines.push_back(l);
  return lines;
}

// What a program that failed said, in its first line, or that it gave no answer.
std::string fault_of(const std::string& program, const os::run_result& r) {
  if (r.start_error != 0) return program + ": " + std::strerror(r.start_error);
  if (r.stopped) return program + " did not answer";
  const std::vector<std::string> lines = lines_of(r.output);
  return lines.empty() ? program + " failed" : lines.front();
}

// The default destination from `lpstat -d`, or empty with missing set.
std::string default_destination(const std::vector<std::string>& server, std::string& missing) {
  std::vector<std::string> argv = server;
  argv.push_back("-d");
  const os::run_result r = os::run_program(argv, {}, lpstat_limit_ms, untranslated);
  const std::string prefix = "system default destination: ";
  for (const std::string& line : lines_of(r.output))
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  const bool none =
      r.succeeded() && r.output.find("no system default destination") != std::string::npos;
  missing = none ? "no default destination" : fault_of("lpstat", r);
  return {};
}

// Whether lpstat says the destination is enabled and accepting jobs.
bool destination_ready(std::vector<std::string> argv, const std::string& name,
                       std::string& missing) {
  for (const char* option : {"-p", "-a"}) argv.insert(argv.end(), {option, name});
  const os::run_result r = os::run_program(argv, {}, lpstat_limit_ms, untranslated);
  if (!r.succeeded()) {
    missing = fault_of("lpstat", r);
    return false;
  }
  bool enabled = false, accepting = false;
  for (const std::string& line : lines_of(r.output)) {
    if (line.starts_with("printer " + name + " "))
      enabled = line.find(" disabled since") == std::string::npos;
    if (line.starts_with(name + " accepting requests")) accepting = true;
  }
  if (!enabled)
    missing = "destination " + name + " is disabled";
  else if (!accepting)
    missing = "destination " + name + " is not accepting jobs";
  return enabled && accepting;
}

// Asks lpstat about a CUPS client's destination; a system without lpstat has
// nothing more to tell. The destination named or found is kept in `destination`.
bool cups_ready(const CupsClient& client, const std::vector<std::string>& command,
                std::string& destination, std::string& missing) {
  std::string name = option_value(command, client.destination);
  if (!name.empty()) destination = name;
  if (os::find_program("lpstat").empty()) return true;
  std::vector<std::string> lpstat = {"lpstat"};
  if (const std::string server = option_value(command, client.server); !server.empty())
    lpstat.insert(lpstat.end(), {"-h", server});
  if (name.empty()) name = default_destination(lpstat, missing);
  if (name.empty()) return false;
  destination = name;
  return destination_ready(lpstat, name.substr(0, name.find('/')), missing);
}

bool spooler_ready(Printer& printer) {
  const std::vector<std::string>& command = printer.command;
  if (command.empty()) {
    printer.missing = "no printer target set";
    return false;
  }
  if (os::find_program(command.front()).empty()) {
    printer.missing = "no spooler installed (" + command.front() + " not found)";
    return false;
  }
  const CupsClient* client = cups_client_of(command);
  return !client || cups_ready(*client, command, printer.destination, printer.missing);
}

// Opens a device or file for appending without waiting on it, following only
// the links a save would follow; -1 with the error as "PATH: reason". A missing
// file is created, but never under /dev, where a missing device would otherwise
// turn into a plain file.
int open_path(const std::string& path, std::string& error) {
  const int create = path.starts_with("/dev/") ? 0 : O_CREAT;
  std::string reason;
  const int fd = os::open_to_append(path, reason, O_NONBLOCK | O_NOCTTY | create);
  if (fd < 0) error = path + ": " + reason;
  return fd;
}

delivery write_path(const std::string& path, const std::string& text, std::string& error) {
  const int fd = open_path(path, error);
  if (fd < 0) return delivery::unreachable;
  const std::span bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  bool ok = os::write_all(fd, bytes, device_wait_ms);
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) error = path + ": " + std::strerror(err);
  return ok ? delivery::sent : delivery::failed;
}

// How a spooler run that did not succeed ended, after the spooler's name.
std::string spooler_fault(const os::run_result& r) {
  if (r.stopped) return " did not finish";
  std::string how;
  if (WIFEXITED(r.status) && WEXITSTATUS(r.status) != 0)
    how = " exited with status " + std::to_string(WEXITSTATUS(r.status));
  else if (WIFSIGNALED(r.status))
    how = " was ended by signal " + std::to_string(WTERMSIG(r.status));
  else
    how = " stopped reading the listing";
  const std::vector<std::string> lines = lines_of(r.output);
  return lines.empty() ? how : how + ": " + lines.back();
}

// The spooler's command with the job's title for a CUPS client, given first so
// that a title in the target comes later and wins.
std::vector<std::string> titled(std::vector<std::string> command, const std::string& title) {
  const CupsClient* client = cups_client_of(command);
  if (client && !title.empty()) command.insert(command.begin() + 1, {client->title, title});
  return command;
}

// Code page 437 text as UTF-8, its form feeds kept: each starts a new sheet.
std::string printable(std::string_view listing) {
  std::string text;
  for (std::size_t at = 0;;) {
    const std::size_t feed = listing.find('\f', at);
    text += kit::cp437_to_utf8(listing.substr(at, feed - at));
    if (feed == std::string_view::npos) return text;
    text += '\f';
    at = feed + 1;
  }
}

delivery run_spooler(const std::vector<std::string>& command, const std::string& text,
                     std::string& error) {
  const os::run_result r = os::run_program(command, text, spooler_limit_ms);
  if (r.start_error != 0) {
    error = command.front() + ": " + std::strerror(r.start_error);
    return delivery::unreachable;
  }
  if (r.succeeded()) return delivery::sent;
  error = command.front() + spooler_fault(r);
  return delivery::failed;
}

}  // namespace

Printer printer_for(const std::string& target) {
  Printer p;
  std::vector<std::string> words = words_of(target);
  const bool path = !words.empty() && words.front().find('/') != std::string::npos &&
                    os::find_program(words.front()).empty();
  if (path) {
    const std::size_t first = target.find_first_not_of(" \t");
    p.path = target.substr(first, target.find_last_not_of(" \t") - first + 1);
    p.destination = p.path;
  } else {
    p.command = std::move(words);
    if (!p.command.empty()) p.destination = p.command.front();
  }
  return p;
}

int16_t prn_ready(Printer& printer) {
  printer.missing.clear();
  if (printer.path.empty()) return spooler_ready(printer);
  const int fd = open_path(printer.path, printer.missing);
  if (fd < 0) return 0;
  close(fd);
  return 1;
}

int16_t initialise_prn(Printer& printer) {
  for (int i = 0; i < ready_looks && !prn_ready(printer); ++i) os::pause(-1, ready_pause_ms);
  return prn_ready(printer);
}

delivery send_listing(const Printer& printer, std::string_view listing, const std::string& title,
                      std::string& error) {
  const std::string text = printable(listing);
  return printer.path.empty() ? run_spooler(titled(printer.command, title), text, error)
                              : write_path(printer.path, text, error);
}
