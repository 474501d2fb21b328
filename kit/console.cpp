// Child programs on a pseudo-terminal, their screen kept by libvterm and copied
// into the target window after every batch of output.
#include "kit/console.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/cp437.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "os/io.h"

extern char** environ;

namespace {

int target = 0;  // the window child programs are shown in, 0 for none

constexpr int poll_ms = 20;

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

  // Starts argv on a new pseudo-terminal; false when that could not be done.
  bool start(const char* const argv[]) {
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "TERM=", 5) != 0) env_text.emplace_back(*e);
    env_text.emplace_back("TERM=xterm");
    std::vector<char*> envp;
    for (std::string& s : env_text) envp.push_back(s.data());
    envp.push_back(nullptr);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(cols_);
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGTSTP, SIGWINCH})
        signal(sig, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      closefrom(3);  // the program's own files and devices stay its own
      execvpe(argv[0], const_cast<char* const*>(argv), envp.data());
      _exit(127);
    }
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
      if (in.revents) read_output();
      show();
      for (int k; (k = kit::backend().read_key(0)) != 0;) send_key(vt_, k);
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
      if (done < 0 && errno != EINTR) return KIT_EIO;
    }
    pid_ = -1;
    read_output();  // what the child wrote just before it ended
    show();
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

  static int on_bell(void*) {
    kit::backend().beep();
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

  // Feeds everything the child has written so far to the terminal. The end of the
  // output (every slave side closed) shows as EIO or a read of 0.
  void read_output() {
    char buf[4096];
    while (open_) {
      ssize_t n = os::read_some(fd_, buf, sizeof buf);
      if (n > 0) {
        vterm_input_write(vt_, buf, static_cast<size_t>(n));
      } else {
        if (n == 0 || errno != EAGAIN) open_ = false;
        return;
      }
    }
  }

  // Copies the terminal's screen into the window and presents it.
  void show() {
    if (!dirty_) return;
    dirty_ = false;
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
  VTermPos cursor_{0, 0};
  bool cursor_shown_ = true;
};

}  // namespace

int vredir(int on, int w) {
  if (vviewrows(w) < 0) return KIT_EBADWIN;
  if (on)
    target = w;
  else if (target == w)
    target = 0;
  return 0;
}

int vsystem(const char* const argv[]) {
  if (!argv || !argv[0]) return KIT_EARG;
  if (target == 0) return KIT_ESTATE;
  int rows = vviewrows(target), cols = vviewcols(target);
  if (rows < 0 || cols < 0) return KIT_EBADWIN;
  Session session(target, rows, cols);
  if (!session.start(argv)) return KIT_EIO;
  return session.run();
}
