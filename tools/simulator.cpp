#include "tools/simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <thread>
#include <vector>

#include "os/atomic_file.h"
#include "os/io.h"
#include "os/signals.h"
#include "tools/traffic_summary.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

constexpr int bits_per_char = 11;  // start, 8 data, 2 stop bits

struct Traffic {
  long received = 0, sent = 0;
  Clock::time_point first{}, last{};
};

// The radios of the memory list and the one on the cable: the first at the start.
// A radio taken off echoes and answers nothing; the next one put on (after the
// last the first again) takes its place. Each radio keeps its own dialogue, so a
// radio put back goes on where it was.
class Cable {
 public:
  Cable(std::vector<RadioMemory>& memories, const Faults& faults, std::FILE* log) : log_(log) {
    for (RadioMemory& m : memories) radios_.emplace_back(m, faults, log);
  }

  Answer receive(uint8_t byte) { return attached_ ? radios_[on_].receive(byte) : Answer{}; }

  void take_off() {
    attached_ = false;
    note("-- no radio on the cable");
  }
  void put_next() {
    on_ = (on_ + 1) % radios_.size();
    attached_ = true;
    note("-- radio " + std::to_string(on_ + 1) + " on the cable");
  }

  const std::deque<Dialogue>& radios() const { return radios_; }
  long commands() const {
    long n = 0;
    for (const Dialogue& d : radios_) n += d.commands();
    return n;
  }

 private:
  void note(const std::string& text) {
    if (!log_) return;
    std::fprintf(log_, "%s\n", text.c_str());
    std::fflush(log_);
  }

  std::deque<Dialogue> radios_;
  std::FILE* log_;
  std::size_t on_ = 0;
  bool attached_ = true;
};

class Line {
 public:
  explicit Line(const SimOptions& o)
      : char_time_(o.line_time ? microseconds(bits_per_char * 1000000L / o.baud)
                               : microseconds(0)) {}

  bool open_pty(std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      error = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
      return false;
    }
    slave_path_ = ptsname(master_);
    slave_ = open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (slave_ < 0 || tcgetattr(slave_, &t) != 0) {
      error = slave_path_ + ": " + std::strerror(errno);
      return false;
    }
    cfmakeraw(&t);  // until a program sets the line up, nothing is echoed or changed
    tcsetattr(slave_, TCSANOW, &t);
    return true;
  }
  ~Line() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }

  const std::string& slave_path() const { return slave_path_; }
  const Traffic& traffic() const { return traffic_; }

  // Moves bytes both ways until an ending signal. SIGUSR1 and SIGUSR2, read from
  // swaps (a signalfd), take the radio off the cable and put the next one on;
  // the bytes still on their way go with the radio that leaves.
  void run(Cable& cable, int swaps) {
    while (!os::end_signal()) {
      pollfd p[2] = {{master_, POLLIN, 0}, {swaps, POLLIN, 0}};
      const timespec wait = until_next_send();
      if (ppoll(p, 2, &wait, nullptr) > 0) {
        if (p[0].revents & POLLIN) take_in(cable);
        if (p[1].revents & POLLIN) {
          signalfd_siginfo info{};
          if (os::read_some(swaps, &info, sizeof info) == sizeof info) {
            outgoing_.clear();
            if (info.ssi_signo == SIGUSR1)
              cable.take_off();
            else
              cable.put_next();
          }
        }
      }
      send_due();
    }
  }

 private:
  struct Outgoing {
    Clock::time_point at;
    unsigned char byte;
    bool damaged;
  };

  timespec until_next_send() const {
    long us = 100000;
    if (!outgoing_.empty()) {
      const auto left =
          std::chrono::duration_cast<microseconds>(outgoing_.front().at - Clock::now());
      us = std::max(0L, static_cast<long>(left.count()));
    }
    return {us / 1000000, us % 1000000 * 1000};
  }

  void take_in(Cable& cable) {
    unsigned char buf[512];
    const ssize_t n = os::read_some(master_, buf, sizeof buf);
    const auto now = Clock::now();
    for (ssize_t i = 0; i < n; ++i) {
      if (traffic_.received++ == 0) traffic_.first = now;
      in_free_ = std::max(now, in_free_) + char_time_;  // the byte has come in whole
      const Answer answer = cable.receive(buf[i]);
      for (std::size_t k = 0; k < answer.bytes.size(); ++k) {
        out_free_ = std::max(in_free_, out_free_) + char_time_;
        outgoing_.push_back({out_free_, static_cast<unsigned char>(answer.bytes[k]),
                             static_cast<long>(k) == answer.line_error});
      }
    }
  }

  void send_due() {
    while (!outgoing_.empty() && outgoing_.front().at <= Clock::now()) {
      const Outgoing o = outgoing_.front();
      outgoing_.pop_front();
      if (o.damaged)
        send_damaged(o.byte);
      else
        os::write_all(master_, {&o.byte, 1});
      ++traffic_.sent;
      traffic_.last = Clock::now();
    }
  }

  // What the line discipline makes of a byte with a framing error when the
  // program marks errors: 0xFF 0x00 byte. A pseudo-terminal has no line errors,
  // so the marking is turned off while the sequence passes (it would double the
  // 0xFF) and back on once the line discipline has taken it. Without marking the
  // byte is simply lost.
  void send_damaged(unsigned char byte) {
    termios marking{};
    if (tcgetattr(master_, &marking) != 0 || !(marking.c_iflag & PARMRK)) return;
    termios plain = marking;
    plain.c_iflag &= ~static_cast<tcflag_t>(PARMRK);
    tcsetattr(master_, TCSANOW, &plain);
    const unsigned char sequence[] = {0xFF, 0x00, byte};
    os::write_all(master_, sequence);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    tcsetattr(master_, TCSANOW, &marking);
  }

  microseconds char_time_;
  int master_ = -1, slave_ = -1;
  std::string slave_path_;
  std::deque<Outgoing> outgoing_;
  Clock::time_point in_free_{}, out_free_{};
  Traffic traffic_;
};

bool make_link(const std::string& link, const std::string& target, std::string& error) {
  struct stat st {};
  if (lstat(link.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      error = link + ": exists and is not a symbolic link";
      return false;
    }
    unlink(link.c_str());
  }
  if (symlink(target.c_str(), link.c_str()) != 0) {
    error = link + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The summary of a run's traffic: bytes each way, command lines, the time from
// the first byte received to the last byte sent, and the least time the line
// itself takes for these bytes (each byte 11 bit times, one way at a time, as the
// dialogue never sends while it waits for an echo).
bool write_summary(const SimOptions& o, const Traffic& t, long commands, std::string& error) {
  const double elapsed =
      t.received ? std::chrono::duration<double, std::milli>(t.last - t.first).count() : 0.0;
  const std::string text =
      summary_json({t.received, t.sent, commands, elapsed, o.baud,
                    double(t.received + t.sent) * bits_per_char * 1000.0 / o.baud});
  const auto outcome = os::write_file_atomic(
      o.summary_file, {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
  if (!outcome) error = o.summary_file + ": " + outcome.cause;
  return bool(outcome);
}

bool may_write(const std::filesystem::path& file) {
  const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
  return access(file.c_str(), W_OK) == 0 && access(dir.c_str(), W_OK) == 0;
}

// Where a changed memory is saved: the memory file itself, or, when radiosim may
// not write it (a shipped sample, say), a copy of its name in the current folder,
// which is told on standard error. A copy there already is never replaced: false,
// with the reason in error.
bool choose_save_path(const std::string& memory_file, std::string& save_path, std::string& error) {
  namespace fs = std::filesystem;
  save_path = memory_file;
  const fs::path copy = fs::path(".") / fs::path(memory_file).filename();
  std::error_code ec;
  if (may_write(memory_file) || fs::equivalent(copy, memory_file, ec)) return true;
  if (fs::exists(copy, ec)) {
    error = memory_file + " may not be written and " + copy.string() +
            " is there already: give --memory " + copy.string() + " to go on with it";
    return false;
  }
  save_path = copy;
  std::fprintf(stderr, "radiosim: %s may not be written: changes are kept in %s\n",
               memory_file.c_str(), save_path.c_str());
  return true;
}

// A descriptor that SIGUSR1 and SIGUSR2 are read from, the signals blocked
// instead of ending the run; -1 after a message.
int swap_signals() {
  sigset_t usr;
  sigemptyset(&usr);
  sigaddset(&usr, SIGUSR1);
  sigaddset(&usr, SIGUSR2);
  const int fd = sigprocmask(SIG_BLOCK, &usr, nullptr) == 0
                     ? signalfd(-1, &usr, SFD_CLOEXEC | SFD_NONBLOCK)
                     : -1;
  if (fd < 0)
    std::fprintf(stderr, "radiosim: cannot take SIGUSR1 and SIGUSR2: %s\n", std::strerror(errno));
  return fd;
}

}  // namespace

int run_radiosim(const SimOptions& o) {
  std::vector<RadioMemory> memories(o.memory_files.size());
  std::vector<std::string> save_paths(o.memory_files.size());
  std::string error;
  for (std::size_t i = 0; i < memories.size(); ++i)
    if (!load_memory(o.memory_files[i], memories[i], error) ||
        !choose_save_path(o.memory_files[i], save_paths[i], error)) {
      std::fprintf(stderr, "radiosim: %s\n", error.c_str());
      return 2;
    }
  std::FILE* log = stderr;
  if (!o.log_file.empty()) {
    std::string reason;
    const int fd = os::open_to_append(o.log_file, reason);
    log = fd < 0 ? nullptr : fdopen(fd, "a");
    if (!log) {
      if (fd >= 0) close(fd);
      std::fprintf(stderr, "radiosim: %s: %s\n", o.log_file.c_str(),
                   fd < 0 ? reason.c_str() : std::strerror(errno));
      return 2;
    }
  }
  Line line(o);
  const int swaps = swap_signals();
  if (swaps < 0 || !line.open_pty(error) ||
      (!o.link_path.empty() && !make_link(o.link_path, line.slave_path(), error))) {
    if (swaps >= 0) {
      std::fprintf(stderr, "radiosim: %s\n", error.c_str());
      close(swaps);
    }
    if (log != stderr) std::fclose(log);
    return 2;
  }
  os::catch_end_signals();
  std::printf("%s\n", line.slave_path().c_str());
  std::fflush(stdout);

  Cable cable(memories, o.faults, log);
  line.run(cable, swaps);
  close(swaps);

  int status = 0;
  const auto fail = [&] {
    std::fprintf(stderr, "radiosim: %s\n", error.c_str());
    status = 1;
  };
  for (std::size_t i = 0; i < memories.size(); ++i)
    if (cable.radios()[i].changed() && !save_memory(save_paths[i], memories[i], error)) fail();
  if (!o.summary_file.empty() && !write_summary(o, line.traffic(), cable.commands(), error))
    fail();
  if (!o.link_path.empty()) unlink(o.link_path.c_str());
  if (log != stderr) std::fclose(log);
  return status;
}
