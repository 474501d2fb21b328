// The terminal back end on ncursesw.
#include "kit/terminal.h"

#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>  // program_invocation_short_name
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "kit/cp437.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "os/signals.h"
#include "os/terminal_text.h"

namespace kit {

namespace {

// Longest single wait for input, so that a pending end signal is seen soon.
constexpr int poll_slice_ms = 50;

// Codes of our own for keys that ncurses has none for, far above those it hands out.
constexpr int own_ctrl_pgup = 0x7000;
constexpr int own_ctrl_pgdn = 0x7001;

// The terminal's keys and the kit's; function keys are reckoned apart.
struct KeyMap {
  int curses;
  int kit;
};
constexpr KeyMap key_map[] = {
    {KEY_LEFT, key::left},
    {KEY_RIGHT, key::right},
    {KEY_UP, key::up},
    {KEY_DOWN, key::down},
    {KEY_PPAGE, key::pgup},
    {KEY_NPAGE, key::pgdn},
    {KEY_HOME, key::home},
    {KEY_END, key::end},
    {KEY_IC, key::ins},
    {KEY_DC, key::del},
    {KEY_BTAB, key::shift_tab},
    {KEY_ENTER, key::enter},
    // the keypad's corners and the editing keys some terminals send for Home and End
    {KEY_A1, key::home},
    {KEY_C1, key::end},
    {KEY_A3, key::pgup},
    {KEY_C3, key::pgdn},
    {KEY_FIND, key::home},
    {KEY_SELECT, key::end},
    {own_ctrl_pgup, key::ctrl_pgup},
    {own_ctrl_pgdn, key::ctrl_pgdn},
};

// What xterm-like terminals (tmux among them) send for these keys whatever the
// terminfo entry says; taught to ncurses where the entry does not know them, so that
// TERM=screen still has Shift-F1 to Shift-F8 and no key arrives as a stray ESC.
struct Sequence {
  const char* text;
  int code;
};
constexpr Sequence xterm_sequences[] = {
    {"\033[1;2P", KEY_F(13)},     {"\033[1;2Q", KEY_F(14)},  {"\033[1;2R", KEY_F(15)},
    {"\033[1;2S", KEY_F(16)},     {"\033[15;2~", KEY_F(17)}, {"\033[17;2~", KEY_F(18)},
    {"\033[18;2~", KEY_F(19)},    {"\033[19;2~", KEY_F(20)}, {"\033[1~", KEY_HOME},
    {"\033[4~", KEY_END},         {"\033[H", KEY_HOME},      {"\033[F", KEY_END},
    {"\033OH", KEY_HOME},         {"\033OF", KEY_END},       {"\033[5;5~", own_ctrl_pgup},
    {"\033[6;5~", own_ctrl_pgdn},
};

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) in curses'.
constexpr short curses_colour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Where the locale cannot show a character: the line-drawing character (its acsc
// letter) of a terminal that has them...
struct LineDrawing {
  uint8_t byte;
  char acs;
};
constexpr LineDrawing line_drawing[] = {
    {0xB3, 'x'},
    {0xBA, 'x'},
    {0xC4, 'q'},
    {0xCD, 'q'},  // lines
    {0xDA, 'l'},
    {0xC9, 'l'},
    {0xD5, 'l'},
    {0xD6, 'l'},  // corners
    {0xBF, 'k'},
    {0xBB, 'k'},
    {0xB8, 'k'},
    {0xB7, 'k'},
    {0xC0, 'm'},
    {0xC8, 'm'},
    {0xD4, 'm'},
    {0xD3, 'm'},
    {0xD9, 'j'},
    {0xBC, 'j'},
    {0xBE, 'j'},
    {0xBD, 'j'},
    {0xC3, 't'},
    {0xCC, 't'},
    {0xC6, 't'},
    {0xC7, 't'},  // tees and crossings
    {0xB4, 'u'},
    {0xB9, 'u'},
    {0xB5, 'u'},
    {0xB6, 'u'},
    {0xC2, 'w'},
    {0xCB, 'w'},
    {0xD1, 'w'},
    {0xD2, 'w'},
    {0xC1, 'v'},
    {0xCA, 'v'},
    {0xCF, 'v'},
    {0xD0, 'v'},
    {0xC5, 'n'},
    {0xCE, 'n'},
    {0xD8, 'n'},
    {0xD7, 'n'},
    {0xB0, 'a'},
    {0xB1, 'a'},
    {0xB2, 'a'},
    {0xDB, '0'},  // shades and
                  // block
    {0x18, '-'},
    {0x19, '.'},
    {0x1A, '+'},
    {0x1B, ','},  // arrows
    {0x1E, '-'},
    {0x1F, '.'},
    {0x10, '+'},
    {0x11, ','},
    {0x04, '`'},
    {0x07, '~'},
    {0xF9, '~'},
    {0xFA, '~'},
    {0xF8, 'f'},
    {0xF1, 'g'},
    {0xF3, 'y'},
    {0xF2, 'z'},
    {0xE3, '{'},
    {0x9C, '}'},
};
// ... and otherwise a plain ASCII look-alike, for 0x00 to 0x1F, 0x7F and 0x80 up.
constexpr char plain_low[] = " oo*****#o#oodd*><|!PS_|^v><L-^v";
constexpr char plain_house = '^';
constexpr char plain_high[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
static_assert(sizeof plain_low == 33 && sizeof plain_high == 129);

char plain(uint8_t c) {
  if (c < 0x20) return plain_low[c];
  if (c == 0x7F) return plain_house;
  return c < 0x80 ? char(c) : plain_high[c - 0x80];
}

// Whether the locale can write u as one terminal column.
bool locale_shows(char32_t u) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return wcwidth(wchar_t(u)) == 1 && std::wcrtomb(bytes, wchar_t(u), &state) != size_t(-1);
}

// The key code that ncurses gives the key of an extended terminfo capability
// (such as kPRV5, Ctrl-PgUp), or 0 when the terminal has no such key.
int extended_key(const char* name) {
  const char* seq = tigetstr(name);
  if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) return 0;
  return std::max(key_defined(seq), 0);
}

bool terminal_usable();  // at the end of the file, with term.h

// What gives the terminal back after a fatal signal, made beforehand because the
// handler may only write and set the terminal: the terminal's modes as found and
// the sequences that leave the program's screen state.
struct Rescue {
  termios modes{};
  bool has_modes = false;
  char text[256] = {};
  std::size_t length = 0;
} rescue;

void rescue_terminal() {
  if (rescue.length > 0 && write(STDOUT_FILENO, rescue.text, rescue.length) < 0) {
    // nothing more can be done from a signal handler
  }
  if (rescue.has_modes) tcsetattr(STDIN_FILENO, TCSANOW, &rescue.modes);
}

// Collects the terminal's own sequences for normal attributes, the normal cursor,
// the keypad's normal mode and the screen the program found.
void prepare_rescue() {
  rescue.length = 0;
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* seq = tigetstr(cap);
    if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) continue;
    const std::size_t n = std::strlen(seq);
    if (rescue.length + n >= sizeof rescue.text) break;
    std::memcpy(rescue.text + rescue.length, seq, n);
    rescue.length += n;
  }
  os::on_fatal_signal(rescue_terminal);
}

// How a cell is drawn: a character, or a line-drawing character where acs is set.
struct Glyph {
  wchar_t wc = L' ';
  chtype acs = 0;
};

class Terminal final : public Backend {
 public:
  explicit Terminal(SCREEN* screen) : screen_(screen) {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    set_escdelay(25);
    // Every update is drawn whole: by default ncurses postpones an update while a
    // key is waiting, so a message could stay unseen behind a key typed early.
    typeahead(-1);
    if (has_colors()) {
      start_color();
      colour_ = COLORS >= 8;
      sixteen_ = COLORS >= 16;
    }
    ctrl_pgup_ = extended_key("kPRV5");
    ctrl_pgdn_ = extended_key("kNXT5");
    for (const Sequence& s : xterm_sequences)
      if (key_defined(s.text) == 0) define_key(s.text, s.code);
    make_glyphs();

    // The handler only records the signal; the key reads below wait in short
    // slices and end the program through vexit when they see it.
    os::catch_end_signals();
    prepare_rescue();
  }

  ~Terminal() override {
    shutdown();
    delscreen(screen_);
  }

  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void present(const Grid& grid, int cursor_row, int cursor_col) override {
    if (shut_) return;
    last_ = grid;
    cursor_row_ = cursor_row;
    cursor_col_ = cursor_col;
    draw();
  }

  int read_key(int timeout_ms) override {
    if (shut_) return 0;
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
    for (;;) {
      if (const int sig = os::end_signal()) vexit(os::signal_status(sig));
      int slice = poll_slice_ms;
      if (timeout_ms >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        slice = int(std::clamp<long long>(left.count(), 0, poll_slice_ms));
      }
      wtimeout(stdscr, slice);
      wint_t wch = 0;
      int got = wget_wch(stdscr, &wch);
      if (got == KEY_CODE_YES && wch == KEY_RESIZE) {
        redraw();
        continue;
      }
      if (got != ERR) {
        int k = too_small() ? 0 : translate(got == KEY_CODE_YES, wch);
        if (k != 0) return k;
        continue;
      }
      if (hung_up()) os::request_end(SIGHUP);
      if (timeout_ms >= 0 && clock::now() >= deadline) return 0;
    }
  }

  void beep() override {
    if (!shut_) ::beep();
  }
  void flush_input() override {
    if (!shut_) flushinp();
  }
  int key_fd() override { return shut_ ? -1 : STDIN_FILENO; }  // what newterm reads
  bool colour() const override { return colour_; }

  void raw_keys(bool on) override {
    if (shut_ || on == raw_) return;
    raw_ = on;
    if (on) {
      raw();
    } else {
      noraw();
      cbreak();
    }
  }

  void shutdown() override {
    if (shut_) return;
    shut_ = true;
    endwin();
  }

 private:
  void make_glyphs() {
    const char* acsc = tigetstr("acsc");
    bool has_acs = acsc != nullptr && acsc != reinterpret_cast<char*>(-1) && *acsc != '\0';
    for (int c = 0; c < 256; ++c) {
      char32_t u = cp437_to_unicode(uint8_t(c));
      glyphs_[c].wc = locale_shows(u) ? wchar_t(u) : wchar_t(plain(uint8_t(c)));
    }
    if (!has_acs) return;
    for (const LineDrawing& l : line_drawing)
      if (!locale_shows(cp437_to_unicode(l.byte))) glyphs_[l.byte].acs = NCURSES_ACS(l.acs);
  }

  bool too_small() const { return LINES < screen_rows || COLS < screen_cols; }

  bool hung_up() const {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  // A kit key for what wget_wch gave, or 0 for a key the kit does not know.
  int translate(bool function_key, wint_t wch) const {
    int c = int(wch);
    if (function_key) {
      if (c >= KEY_F(1) && c <= KEY_F(10)) return key::f(c - KEY_F0);
      if (c >= KEY_F(13) && c <= KEY_F(20)) return key::shift_f(c - KEY_F(12));
      if (c == KEY_BACKSPACE) return raw_ ? 0x7F : key::backspace;
      if (ctrl_pgup_ != 0 && c == ctrl_pgup_) return key::ctrl_pgup;
      if (ctrl_pgdn_ != 0 && c == ctrl_pgdn_) return key::ctrl_pgdn;
      for (const KeyMap& m : key_map)
        if (m.curses == c) return m.kit;
      return 0;
    }
    // Control characters are their own codes: CR is Enter, LF Ctrl-Enter.
    if (c < 0x20) return c;
    if (c == 0x7F) return raw_ ? 0x7F : key::backspace;
    int b = unicode_to_cp437(char32_t(c));
    return b >= 0x20 && b != 0x7F ? b : 0;
  }

  void draw() {
    if (too_small()) {
      show_size_message();
    } else {
      if (message_shown_) erase();
      message_shown_ = false;
      draw_grid();
    }
    refresh();
  }

  // After a resize the whole screen is painted again.
  void redraw() {
    erase();
    clearok(curscr, TRUE);
    draw();
  }

  void show_size_message() {
    message_shown_ = true;
    erase();
    set_cursor(false);
    // Wrapped where the terminal needs it, but never inside a phrase.
    const std::string phrases[] = {
        std::string(program_invocation_short_name) + " needs a terminal",
        "of at least " + size_text(screen_cols, screen_rows),
        "(this one is " + size_text(COLS, LINES) + ").",
        "Please enlarge it.",
    };
    std::vector<std::string> lines{""};
    for (const std::string& p : phrases) {
      if (!lines.back().empty() && int(lines.back().size() + 1 + p.size()) > COLS)
        lines.emplace_back();
      lines.back() += (lines.back().empty() ? "" : " ") + p;
    }
    int top = std::max(0, (LINES - int(lines.size())) / 2);
    for (size_t i = 0; i < lines.size(); ++i)
      mvaddnstr(top + int(i), std::max(0, (COLS - int(lines[i].size())) / 2), lines[i].c_str(),
                COLS);
  }

  static std::string size_text(int cols, int rows) {
    return std::to_string(cols) + " x " + std::to_string(rows);
  }

  void draw_grid() {
    if (colour_) make_room_for_pairs();
    for (int r = 0; r < screen_rows; ++r)
      for (int c = 0; c < screen_cols; ++c) {
        const Cell& cell = last_[r][c];
        attr_t attrs = 0;
        short pair = 0;
        bool hidden = false;
        if (colour_)
          colour_look(cell.attr, attrs, pair);
        else
          hidden = mono_look(cell.attr, attrs);
        const Glyph& g = glyphs_[hidden ? ' ' : cell.ch];
        if (g.acs != 0) {
          mvaddch(r, c, g.acs | attrs | COLOR_PAIR(pair));
        } else {
          const wchar_t text[2] = {g.wc, L'\0'};
          cchar_t cc;
          setcchar(&cc, text, attrs, pair, nullptr);
          mvadd_wch(r, c, &cc);
        }
      }
    bool shown = cursor_row_ >= 0 && cursor_row_ < screen_rows && cursor_col_ >= 0 &&
                 cursor_col_ < screen_cols;
    set_cursor(shown);
    if (shown) move(cursor_row_, cursor_col_);
  }

  void set_cursor(bool shown) {
    if (shown == cursor_shown_) return;
    cursor_shown_ = shown;
    curs_set(shown ? 1 : 0);
  }

  // PC attribute byte on a colour terminal: bright foregrounds as colours 8 to 15
  // where the terminal has them, else as bold.
  void colour_look(uint8_t a, attr_t& attrs, short& pair) {
    pair = pair_for(a);
    attrs = ((a & 0x08) && !sixteen_ ? A_BOLD : 0) | (a & 0x80 ? A_BLINK : 0);
  }

  short foreground(uint8_t a) const {
    return short(curses_colour[a & 0x07] + ((a & 0x08) && sixteen_ ? 8 : 0));
  }
  static int background(uint8_t a) { return (a >> 4) & 0x07; }
  int pair_key(uint8_t a) const { return foreground(a) * 8 + background(a); }

  // PC attribute byte on a monochrome terminal, as a monochrome adapter shows it:
  // a background lighter than the text is reverse video, foreground blue on black
  // underlined, text in its background colour hidden. Returns whether it is hidden.
  static bool mono_look(uint8_t a, attr_t& attrs) {
    int fg = a & 0x07, bg = (a >> 4) & 0x07;
    attrs = 0;
    if (bg > fg || (bg == fg && bg != 0)) attrs |= A_REVERSE;
    if (a & 0x08) attrs |= A_BOLD;
    if (fg == 1 && bg == 0) attrs |= A_UNDERLINE;
    if (a & 0x80) attrs |= A_BLINK;
    return fg == bg;
  }

  // Colour pairs are made as combinations appear. When the grid needs more new
  // ones than the terminal has left, the pairs are handed out afresh.
  void make_room_for_pairs() {
    std::array<bool, 16 * 8> wanted{};
    int missing = 0;
    for (const auto& row : last_)
      for (const Cell& cell : row) {
        int k = pair_key(cell.attr);
        if (!wanted[k] && pair_of_[k] == 0) ++missing;
        wanted[k] = true;
      }
    if (missing <= free_pairs()) return;
    pair_of_.fill(0);
    next_pair_ = 1;
    clearok(curscr, TRUE);
  }

  int free_pairs() const { return std::max(0, std::min(COLOR_PAIRS, 32768) - next_pair_); }

  // The pair for an attribute byte's colours; 0, the terminal's own colours, when
  // no pair is left.
  short pair_for(uint8_t a) {
    short& p = pair_of_[pair_key(a)];
    if (p == 0 && free_pairs() > 0 &&
        init_pair(short(next_pair_), foreground(a), curses_colour[background(a)]) == OK)
      p = short(next_pair_++);
    return p;
  }

  SCREEN* screen_;
  Grid last_{};  // kept to draw again after a resize
  int cursor_row_ = -1, cursor_col_ = -1;
  bool cursor_shown_ = true;
  bool message_shown_ = false;
  bool colour_ = false, sixteen_ = false;
  bool raw_ = false;
  bool shut_ = false;
  int ctrl_pgup_ = 0, ctrl_pgdn_ = 0;
  std::array<Glyph, 256> glyphs_{};
  std::array<short, 16 * 8> pair_of_{};  // by pair_key
  int next_pair_ = 1;
};

}  // namespace

std::unique_ptr<Backend> make_terminal() {
  std::setlocale(LC_ALL, "");
  const char* name = program_invocation_short_name;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(
        stderr, "%s: cannot use the terminal (standard input or output is not a terminal)\n", name);
    return nullptr;
  }
  rescue.has_modes = tcgetattr(STDIN_FILENO, &rescue.modes) == 0;
  SCREEN* screen = terminal_usable() ? newterm(nullptr, stdout, stdin) : nullptr;
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "%s: cannot use the terminal (TERM=%s)\n", name,
                 term ? os::masked(term).c_str() : "not set");
    return nullptr;
  }
  return std::make_unique<Terminal>(screen);
}

}  // namespace kit

// Last, because its capability macros (lines, tab, ...) would clash with ordinary names.
#include <term.h>

namespace kit {
namespace {
// Whether TERM names a terminal that can place the cursor. Asked before newterm,
// which cannot tell a dumb terminal and, when it fails, leaves memory behind.
bool terminal_usable() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  const char* cup = tigetstr("cup");
  bool usable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return usable;
}
}  // namespace
}  // namespace kit
