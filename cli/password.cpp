#include "cli/password.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/outcome.h"
#include "os/io.h"
#include "os/signals.h"
#include "shell/login.h"

namespace cli {

namespace {

constexpr std::size_t longest_line = 255;  // far more than a password holds
constexpr int poll_ms = 100;               // how often the wait looks for a signal

enum class line_end { complete, too_long, nothing, failed, ended_by_signal };

// Reads up to a newline or the end of input, byte by byte so that nothing after
// the line is taken from in.
line_end read_line(int in, char (&line)[longest_line + 1], std::size_t& length) {
  length = 0;
  bool too_long = false;
  for (;;) {
    if (os::end_signal()) return line_end::ended_by_signal;
    pollfd p{in, POLLIN, 0};
    const int ready = os::poll_ready(&p, 1, poll_ms);
    if (ready < 0) return line_end::failed;
    if (ready == 0) continue;
    char c;
    const ssize_t got = os::read_some(in, &c, 1);
    if (got < 0) return line_end::failed;
    if (got == 0 && length == 0 && !too_long) return line_end::nothing;
    if (got == 0 || c == '\n') break;
    if (length < longest_line)
      line[length++] = c;
    else
      too_long = true;
  }
  if (length > 0 && line[length - 1] == '\r') --length;
  line[length] = '\0';
  return too_long ? line_end::too_long : line_end::complete;
}

// Echo off on a terminal for as long as it lives.
class quiet_terminal {
 public:
  explicit quiet_terminal(int fd) : fd_(fd), quiet_(isatty(fd) && tcgetattr(fd, &saved_) == 0) {
    if (!quiet_) return;
    termios t = saved_;
    t.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHOE | ECHOK | ECHONL));
    t.c_lflag |= ICANON;
    quiet_ = tcsetattr(fd, TCSAFLUSH, &t) == 0;
  }
  ~quiet_terminal() {
    if (quiet_) tcsetattr(fd_, TCSANOW, &saved_);
  }
  quiet_terminal(const quiet_terminal&) = delete;
  quiet_terminal& operator=(const quiet_terminal&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool quiet_;
};

void put(int fd, std::string_view text) {
  os::write_all(fd, {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

}  // namespace

int ask_password(int in, int prompt, const std::string (&hashes)[2]) {
  os::catch_end_signals();
  char line[longest_line + 1] = {};
  std::size_t length = 0;
  line_end end;
  int err;
  if (isatty(in)) {
    const quiet_terminal quiet(in);
    put(prompt, "Password: ");
    end = read_line(in, line, length);
    err = errno;
    put(prompt, "\n");
  } else {
    end = read_line(in, line, length);
    err = errno;
  }
  int level = -1;
  switch (end) {
    case line_end::complete: level = password_level({line, length}, hashes); [[fallthrough]];
    case line_end::too_long:
      if (level < 0) complain("wrong password");
      break;
    case line_end::nothing: complain("no password given"); break;
    case line_end::failed: complain("cannot read the password: %s", std::strerror(err)); break;
    case line_end::ended_by_signal: complain("stopped before a password was given"); break;
  }
  explicit_bzero(line, sizeof line);
  return level;
}

}  // namespace cli
