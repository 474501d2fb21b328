// Whole-program runs in a real terminal: tmux with an 80 x 25 window, keys sent
// with send-keys and the screen read with capture-pane.
#pragma once

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace e2e {

inline std::string run_command(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

// One tmux server of its own for every terminal, with one window running a
// program; the server's socket goes when the terminal does. The program's leak
// check is off: a hang-up from kill-server can catch the checker while it stops
// the process, and the unit tests check for leaks anyway.
class Terminal {
 public:
  // Starts program in dir; when it ends the pane shows "EXITED:<status>". The
  // pane's shell, whichever the user's is, outlives a Ctrl-C that the terminal
  // sends to the program and itself alike (its trap is reset for the program).
  Terminal(const std::string& program, const std::string& dir, int cols = 80, int rows = 25)
      : socket_(unique_socket()) {
    run_command(tmux() + " -f /dev/null new-session -d -x " + std::to_string(cols) + " -y " +
                std::to_string(rows) + " -c '" + dir +
                "' \"trap : INT; env LANG=C.UTF-8 TERM=screen ASAN_OPTIONS=detect_leaks=0 '" +
                program + "'; echo EXITED:\\$?; sleep 30\"");
    socket_path_ = run_command(tmux() + " display-message -p '#{socket_path}' 2>/dev/null");
    socket_path_.erase(socket_path_.find_last_not_of('\n') + 1);
  }
  ~Terminal() {
    run_command(tmux() + " kill-server 2>/dev/null");
    if (!socket_path_.empty()) unlink(socket_path_.c_str());
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void keys(const std::string& names) { run_command(tmux() + " send-keys " + names); }
  std::string screen() { return run_command(tmux() + " capture-pane -p"); }
  // Sends a signal to the program (the child of the pane's shell).
  void signal(const std::string& name) {
    std::string shell = run_command(tmux() + " list-panes -F '#{pane_pid}'");
    shell.erase(shell.find_last_not_of("\n") + 1);
    run_command("pkill -" + name + " -P " + shell);
  }

  // Ends the program as a user or the system would: "ctrl-c" at the terminal, or
  // a signal by name (TERM, HUP).
  void end_by(const std::string& how) {
    if (how == "ctrl-c")
      keys("C-c");
    else
      signal(how);
  }

  // Waits until the screen shows text; false when it has not after ten seconds.
  bool wait_for(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string tmux() const { return "tmux -L " + socket_; }
  // A server name of this terminal's own: a server of the same name that an
  // earlier terminal of the test has killed may still be going away, and a new
  // session would reach it and die with it.
  static std::string unique_socket() {
    static int made = 0;
    return "rp" + std::to_string(getpid()) + "-" + std::to_string(++made);
  }
  std::string socket_;
  std::string socket_path_;
};

// Types the password at radioprog's sign-on and waits for the main menu; false
// when either screen does not come.
inline bool sign_on(Terminal& term, const std::string& password) {
  if (!term.wait_for("Password:")) return false;
  term.keys(password);
  term.keys("Enter");
  return term.wait_for(" save all ");
}

}  // namespace e2e
