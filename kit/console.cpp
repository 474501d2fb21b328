// Child programs on a pseudo-terminal, their screen kept by libvterm and copied
// into the target window after every batch of output.
#include "kit/console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kit/backend.h"
#include "kit/cp437.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "os/clock.h"
#include "os/io.h"

extern char** environ;

namespace {

int output_window = 0;  // the window child programs are shown in, 0 for none

constexpr int poll_ms = 20;
// The most output one turn takes before the keys are looked at again.
constexpr std::size_t turn_bytes = 16 * 1024;
// The window is redrawn at most this often while output flows, and a bell
// sounds at most this often.
constexpr int64_t redraw_ms = 40;
constexpr int64_t bell_ms = 250;

struct KeyMap {
  int key;
  VTermKey vkey;
  VTermModifier mod;
};

constexpr KeyMap key_map[] = {
    {key::enter, VTERM_KEY_ENTER, VTERM_MOD_NONE},
    {key::backspace, VTERM_KEY_BACKSPACE, VTERM_MOD_NONE},
    {key::tab, VTERM_KEY_TAB, VTERM_MOD_NONE},
    {key::shift_tab, VTERM_KEY_TAB, VTERM_MOD_SHIFT},
    {key::esc, VTERM_KEY_ESCAPE, VTERM_MOD_NONE},
    {key::up, VTERM_KEY_UP, VTERM_MOD_NONE},
    {key::down, VTERM_KEY_DOWN, VTERM_MOD_NONE},
    {key::left, VTERM_KEY_LEFT, VTERM_MOD_NONE},
    {key::right, VTERM_KEY_RIGHT, VTERM_MOD_NONE},
    {key::pgup, VTERM_KEY_PAGEUP, VTERM_MOD_NONE},
    {key::pgdn, VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE},
    {key::ctrl_pgup, VTERM_KEY_PAGEUP, VTERM_MOD_CTRL},
    {key::ctrl_pgdn, VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL},
    {key::home, VTERM_KEY_HOME, VTERM_MOD_NONE},
    {key::end, VTERM_KEY_END, VTERM_MOD_NONE},
    {key::ins, VTERM_KEY_INS, VTERM_MOD_NONE},
    {key::del, VTERM_KEY_DEL, VTERM_MOD_NONE},
};

// Hands one kit key to the terminal, which encodes it for the child.
void send_key(VTerm* vt, int k) {
  for (const KeyMap& m : key_map)
    if (m.key == k) return vterm_keyboard_key(vt, m.vkey, m.mod);
  for (int n = 1; n <= 10; ++n) {
    auto fn = static_cast<VTermKey>(VTERM_KEY_FUNCTION(n));
    if (k == key::f(n)) return vterm_keyboard_key(vt, fn, VTERM_MOD_NONE);
    if (n <= 8 && k == key::shift_f(n)) return vterm_keyboard_key(vt, fn, VTERM_MOD_SHIFT);
  }
  if (k < 0 || k > 255) return;
  // Control characters (Ctrl-C, Ctrl-Enter's line feed, DEL) go as they are; the
  // printable ones are code page 437.
  bool control = k < 0x20 || k == 0x7F;
  uint32_t u = control ? static_cast<uint32_t>(k) : kit::cp437_to_unicode(static_cast<uint8_t>(k));
  vterm_keyboard_unichar(vt, u, VTERM_MOD_NONE);
}

// The variable name of a NAME=value text, with its '='.
std::string_view name_of(std::string_view entry) { return entry.substr(0, entry.find('=') + 1); }

// The program's environment with TERM=xterm (what the window's terminal is) and
// the texts of extra, each replacing a variable of its name.
std::vector<std::string> child_environment(const char* const extra[]) {
  std::vector<std::string> added{"TERM=xterm"};
  for (const char* const* e = extra; e && *e; ++e) added.emplace_back(*e);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view name = name_of(*e);
    const bool replaced = std::any_of(added.begin(), added.end(),
                                      [&](const std::string& a) { return name_of(a) == name; });
    if (!replaced) env.emplace_back(*e);
  }
  env.insert(env.end(), added.begin(), added.end());
  return env;
}

// In the child, on its terminal: iutf8 as the program's locale wants it.
void set_iutf8(bool on) {
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) != 0) return;
  if (on)
    t.c_iflag |= IUTF8;
  else
    t.c_iflag &= ~static_cast<tcflag_t>(IUTF8);
  tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

// One child program on a pseudo-terminal and the terminal that keeps its screen.
// Whatever way the run ends, the child is reaped and every resource given back.
class Session {
 public:
  Session(int w, int rows, int cols) : w_(w), rows_(rows), cols_(cols) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  ~Session() {
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);  // the child leads a session and process group of its own
      while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    if (fd_ >= 0) close(fd_);
    if (vt_) vterm_free(vt_);
    if (raw_) kit::backend().raw_keys(false);
  }

  // Starts argv on a new pseudo-terminal; false when that could not be done (the
  // program not found among them: the child reports a failed exec on a pipe).
  bool start(const char* const argv[], const char* const env[]) {
    std::vector<std::string> env_text = child_environment(env);
    std::vector<char*> envp;
    for (std::string& s : env_text) envp.push_back(s.data());
    envp.push_back(nullptr);
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    int exec_failed[2];
    if (pipe2(exec_failed, O_CLOEXEC) != 0) return false;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(cols_);
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      close(exec_failed[0]);
      for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGTSTP, SIGWINCH})
        signal(sig, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      set_iutf8(utf8);
      // The program's own files and devices stay its own; only the pipe that
      // tells a failed exec stays open, until the exec closes it.
      for (int fd = 3; fd < exec_failed[1]; ++fd) close(fd);
      closefrom(exec_failed[1] + 1);
      execvpe(argv[0], const_cast<char* const*>(argv), envp.data());
      const int err = errno;
      while (write(exec_failed[1], &err, sizeof err) < 0 && errno == EINTR) {
      }
      _exit(127);
    }
    close(exec_failed[1]);
    if (pid_ < 0) {
      close(exec_failed[0]);
      return false;
    }
    int err = 0;
    const bool started =
        os::read_up_to(exec_failed[0], {reinterpret_cast<unsigned char*>(&err), sizeof err}) == 0;
    close(exec_failed[0]);
    if (!started) return false;
    fcntl(fd_, F_SETFD, FD_CLOEXEC);
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);

    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, on_output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
    kit::backend().raw_keys(true);
    raw_ = true;
    return true;
  }

  // Shows the child's screen and passes it the keys until it ends; returns its
  // exit status, or a negative kit error when a signal ended it.
  int run() {
    int status = 0;
    for (;;) {
      pollfd in{open_ ? fd_ : -1, POLLIN, 0};
      if (os::poll_ready(&in, 1, poll_ms) < 0) return KIT_EIO;
      if (in.revents) read_output(turn_bytes);
      show(false);
      for (int k; (k = kit::backend().read_key(0)) != 0;) send_key(vt_, k);
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (done < 0 && errno != EINTR) return KIT_EIO;
    }
    pid_ = -1;
    // What the child wrote just before it ended; the end of the output (or a
    // grandchild that keeps writing) stops it.
    read_output(turn_bytes);
    show(true);
    vshowcursor(w_, 0);
    kit::update();
    return WIFEXITED(status) ? WEXITSTATUS(status) : KIT_EIO;
  }

 private:
  static void on_output(const char* s, size_t len, void* user) {
    auto* self = static_cast<Session*>(user);
    // Bytes the child does not take within a short wait are dropped; a child
    // that stopped reading cannot block us.
    if (self->open_)
      os::write_all(self->fd_, {reinterpret_cast<const unsigned char*>(s), len}, 100);
  }
  static int on_damage(VTermRect, void* user) {
    static_cast<Session*>(user)->dirty_ = true;
    return 1;
  }
  static int on_movecursor(VTermPos pos, VTermPos, int visible, void* user) {
    auto* self = static_cast<Session*>(user);
    self->cursor_ = pos;
    self->cursor_shown_ = visible != 0;
    self->dirty_ = true;
    return 1;
  }

  static int on_bell(void* user) {
    static_cast<Session*>(user)->bell_ = true;
    return 1;
  }

  static constexpr VTermScreenCallbacks callbacks = {
      .damage = on_damage,
      .moverect = nullptr,
      .movecursor = on_movecursor,
      .settermprop = nullptr,
      .bell = on_bell,
      .resize = nullptr,
      .sb_pushline = nullptr,
      .sb_popline = nullptr,
  };

  // Feeds up to limit bytes of what the child has written to the terminal. The
  // end of the output (every slave side closed) shows as EIO or a read of 0.
  void read_output(std::size_t limit) {
    char buf[4096];
    for (std::size_t got = 0; open_ && got < limit;) {
      ssize_t n = os::read_some(fd_, buf, sizeof buf);
      if (n > 0) {
        vterm_input_write(vt_, buf, static_cast<size_t>(n));
        got += static_cast<std::size_t>(n);
      } else {
        if (n == 0 || errno != EAGAIN) open_ = false;
        return;
      }
    }
  }

  // Copies the terminal's screen into the window and presents it, unless it was
  // presented a moment ago (now forces it); sounds the bells that came since.
  void show(bool now) {
    const int64_t t = os::now_ms();
    if (bell_ && t - last_bell_ >= bell_ms) {
      bell_ = false;
      last_bell_ = t;
      kit::backend().beep();
    }
    if (!dirty_ || (!now && t - last_show_ < redraw_ms)) return;
    dirty_ = false;
    last_show_ = t;
    int top = vviewtop(w_);
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < cols_; ++c) {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        uint32_t u = cell.chars[0];
        int ch = ' ';
        if (u != 0 && u <= 0x10FFFF) {
          ch = kit::unicode_to_cp437(u);
          if (ch < 0) ch = '?';
        }
        vatputcr(w_, top + r, c, ch, cell.attrs.reverse);
      }
    vcursor(w_, top + cursor_.row, cursor_.col);
    vshowcursor(w_, cursor_shown_ ? 1 : 0);
    kit::update();
  }

  int w_, rows_, cols_;
  pid_t pid_ = -1;
  int fd_ = -1;
  bool open_ = true;  // the child's side of the terminal is still open
  bool raw_ = false;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool dirty_ = true;
  int64_t last_show_ = INT64_MIN / 2;
  bool bell_ = false;
  int64_t last_bell_ = INT64_MIN / 2;
  VTermPos cursor_{0, 0};
  bool cursor_shown_ = true;
};

}  // namespace

int vredir(int on, int w) {
  if (vviewrows(w) < 0) return KIT_EBADWIN;
  if (on)
    output_window = w;
  else if (output_window == w)
    output_window = 0;
  return 0;
}

int vsystem(const char* const argv[], const char* const env[]) {
  if (!argv || !argv[0]) return KIT_EARG;
  if (output_window == 0) return KIT_ESTATE;
  int rows = vviewrows(output_window), cols = vviewcols(output_window);
  if (rows < 0 || cols < 0) return KIT_EBADWIN;
  Session session(output_window, rows, cols);
  if (!session.start(argv, env)) return KIT_EIO;
  return session.run();
}
