#include "cli/password.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "cli/outcome.h"
#include "os/io.h"
#include "os/signals.h"
#include "shell/login.h"
#include "shell/settings.h"

namespace cli {

namespace {

constexpr std::size_t longest_line = 255;  // far more than a password holds
constexpr int wait_poll_ms = 100;          // how often the wait looks for a signal

enum class line_end { complete, too_long, nothing, failed, ended_by_signal };

// Reads up to a newline or the end of input, byte by byte so that nothing after
// the line is taken from in.
line_end read_line(int in, char (&line)[longest_line + 1], std::size_t& length) {
  length = 0;
  bool too_long = false;
  for (;;) {
    if (os::end_signal()) return line_end::ended_by_signal;
    pollfd p{in, POLLIN, 0};
    const int ready = os::poll_ready(&p, 1, wait_poll_ms);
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

// The descriptor a --password-fd value names, when it is a whole number and open.
int open_descriptor(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long fd = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || errno || fd < 0 || fd > INT_MAX) return -1;
  return fcntl(static_cast<int>(fd), F_GETFD) < 0 ? -1 : static_cast<int>(fd);
}

}  // namespace

const char password_fd_help[] =
    "Read the password from the open file descriptor N instead (its first line)";
const char password_rule[] =
    "The password, of either level, is read from standard input: typed with echo off on a "
    "terminal, else its first line; or with --password-fd N from descriptor N. When standard "
    "input carries the data (a file given as -), it is read from the terminal unless "
    "--password-fd is given.";

run_password ask_run_password(run_settings& settings, const std::string& fd_option,
                              bool input_is_data) {
  const Settings* loaded = settings.get();
  if (!loaded) return {-1, run_failed};
  const std::string hashes[2] = {loaded->low, loaded->high};
  const auto asked = [&hashes](int in, int prompt) -> run_password {
    const int level = ask_password(in, prompt, hashes);
    return {level, level < 0 ? run_failed : success};
  };
  if (!fd_option.empty()) {
    const int fd = open_descriptor(fd_option);
    if (fd >= 0) return asked(fd, STDERR_FILENO);
    complain("--password-fd %s: not an open file descriptor", fd_option.c_str());
    return {-1, bad_input};
  }
  if (!input_is_data) return asked(STDIN_FILENO, STDERR_FILENO);
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) {
    complain(
        "standard input holds the data and there is no terminal for the password: "
        "give it with --password-fd N");
    return {-1, bad_input};
  }
  const run_password given = asked(tty, tty);
  close(tty);
  return given;
}

int ask_password(int in, int prompt, const std::string (&hashes)[2]) {
  os::catch_end_signals();
  char line[longest_line + 1] = {};
  std::size_t length = 0;
  line_end end;
  int err;
  if (isatty(in)) {
    const quiet_terminal quiet(in);
    os::write_text(prompt, "Password: ");
    end = read_line(in, line, length);
    err = errno;
    os::write_text(prompt, "\n");
  } else {
    end = read_line(in, line, length);
    err = errno;
  }
  int level = -1;
  switch (end) {
    case line_end::complete: level = password_level({line, length}, hashes); [[fallthrough]];
    case line_end::too_long:
      if (level < 0) {
        wrong_password_pause();
        complain("wrong password");
      }
      break;
    case line_end::nothing: complain("no password given"); break;
    case line_end::failed: complain("cannot read the password: %s", std::strerror(err)); break;
    case line_end::ended_by_signal: complain("stopped before a password was given"); break;
  }
  explicit_bzero(line, sizeof line);
  return level;
}

}  // namespace cli
