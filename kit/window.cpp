// Windows, their composition onto the screen grid, attributes, keys and exit.
#include "kit/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <vector>

#include "kit/backend.h"

namespace {

using kit::Cell;

struct Win {
  int rows = 0, cols = 0;
  std::vector<Cell> content;
  uint8_t fill = 0x07;
  int view_rows = 0, view_cols = 0, top = 0, left = 0;
  int srow = 0, scol = 0;
  int frame = 0;
  uint8_t frame_attr = 0x07;
  std::string title;
  uint8_t title_attr = 0x07;
  bool shown = false;
  int cur_row = 0, cur_col = 0;
  bool wrap = false, show_cursor = false;

  Cell& at(int r, int c) { return content[static_cast<size_t>(r) * cols + c]; }
};

constexpr int max_content_rows = 1000;
// Window numbers stay within a 16-bit signed handle, as callers keep them.
constexpr int max_window = 32767;

std::map<int, Win> windows;
std::vector<int> z_order;  // bottom first
int current_win = 0;
int next_win = 1;
bool first_window_made = false;

std::array<uint8_t, 256> make_default_attrs() {
  std::array<uint8_t, 256> a;
  a.fill(0x07);
  a[2] = 0x0F;  // bright
  a[3] = 0x70;  // reverse
  a[4] = 0x01;  // underline on a monochrome adapter
  a[5] = 0x87;  // blinking
  return a;
}
std::array<uint8_t, 256> attrs = make_default_attrs();

std::unique_ptr<kit::Backend> the_backend;
kit::Grid grid;
exit_hook the_exit_hook = nullptr;

Win* find(int w) {
  auto it = windows.find(w);
  return it == windows.end() ? nullptr : &it->second;
}

uint8_t byte_of(int attr) { return (attr >= 0 && attr < 256) ? attrs[attr] : attrs[0]; }

void put_screen(int r, int c, uint8_t ch, uint8_t attr) {
  if (r >= 0 && r < kit::screen_rows && c >= 0 && c < kit::screen_cols) grid[r][c] = {ch, attr};
}

void draw_frame(const Win& w) {
  static const uint8_t single[6] = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
  static const uint8_t dbl[6] = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
  const uint8_t* f = w.frame == frdouble ? dbl : single;
  int t = w.srow - 1, b = w.srow + w.view_rows, l = w.scol - 1, r = w.scol + w.view_cols;
  for (int c = l + 1; c < r; ++c) {
    put_screen(t, c, f[4], w.frame_attr);
    put_screen(b, c, f[4], w.frame_attr);
  }
  for (int rr = t + 1; rr < b; ++rr) {
    put_screen(rr, l, f[5], w.frame_attr);
    put_screen(rr, r, f[5], w.frame_attr);
  }
  put_screen(t, l, f[0], w.frame_attr);
  put_screen(t, r, f[1], w.frame_attr);
  put_screen(b, l, f[2], w.frame_attr);
  put_screen(b, r, f[3], w.frame_attr);
  if (!w.title.empty()) {
    int len = static_cast<int>(w.title.size());
    int start = w.scol + (w.view_cols - len) / 2;
    for (int i = 0; i < len; ++i)
      if (start + i > l && start + i < r)
        put_screen(t, start + i, static_cast<uint8_t>(w.title[i]), w.title_attr);
  }
}

void compose() {
  for (auto& row : grid) row.fill(Cell{});
  for (int id : z_order) {
    Win& w = windows[id];
    if (!w.shown) continue;
    if (w.frame) draw_frame(w);
    for (int r = 0; r < w.view_rows; ++r)
      for (int c = 0; c < w.view_cols; ++c) {
        int cr = w.top + r, cc = w.left + c;
        if (cr < w.rows && cc < w.cols) {
          const Cell& cell = w.at(cr, cc);
          put_screen(w.srow + r, w.scol + c, cell.ch, cell.attr);
        }
      }
  }
}

void cursor_pos(int& row, int& col) {
  row = col = -1;
  Win* w = find(current_win);
  if (!w || !w->shown || !w->show_cursor) return;
  int r = w->cur_row - w->top, c = w->cur_col - w->left;
  if (r < 0 || r >= w->view_rows || c < 0 || c >= w->view_cols) return;
  r += w->srow;
  c += w->scol;
  if (r < 0 || r >= kit::screen_rows || c < 0 || c >= kit::screen_cols) return;
  row = r;
  col = c;
}

void raise_window(int id) {
  z_order.erase(std::remove(z_order.begin(), z_order.end(), id), z_order.end());
  z_order.push_back(id);
}

void new_line(Win& w) {
  w.cur_col = 0;
  if (w.cur_row + 1 < w.rows) {
    ++w.cur_row;
    return;
  }
  std::move(w.content.begin() + w.cols, w.content.end(), w.content.begin());
  std::fill(w.content.end() - w.cols, w.content.end(), Cell{' ', w.fill});
}

int word_length(const char* s) {
  int n = 0;
  while (s[n] && s[n] != ' ' && s[n] != '\r' && s[n] != '\n') ++n;
  return n;
}

}  // namespace

namespace kit {

void set_backend(std::unique_ptr<Backend> b) { the_backend = std::move(b); }

Backend& backend() {
  if (!the_backend) {
    std::fputs("internal error: no screen back end installed\n", stderr);
    std::abort();
  }
  return *the_backend;
}

const Grid& screen() {
  compose();
  return grid;
}

void update() {
  compose();
  int r, c;
  cursor_pos(r, c);
  backend().present(grid, r, c);
}

std::string row_text(int w, int row) {
  Win* win = find(w);
  if (!win || row < 0 || row >= win->rows) return {};
  std::string s(static_cast<size_t>(win->cols), ' ');
  for (int c = 0; c < win->cols; ++c) s[c] = static_cast<char>(win->at(row, c).ch);
  return s;
}

}  // namespace kit

int vcreat(int rows, int cols, int attr, int) {
  if (rows < 1 || cols < 1 || rows > max_content_rows || cols > kit::screen_cols) return KIT_EARG;
  Win w;
  w.rows = w.view_rows = rows;
  w.cols = w.view_cols = cols;
  w.fill = byte_of(attr);
  w.content.assign(static_cast<size_t>(rows) * cols, Cell{' ', w.fill});
  if (windows.size() >= static_cast<size_t>(max_window)) return KIT_ESTATE;
  int id = next_win;
  while (windows.count(id)) id = id % max_window + 1;
  next_win = id % max_window + 1;
  windows[id] = std::move(w);
  z_order.push_back(id);
  first_window_made = true;
  return id;
}

int vwind(int w, int rows, int cols, int top, int left) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  if (rows < 1 || cols < 1 || rows > win->rows || cols > win->cols || top < 0 || left < 0)
    return KIT_EARG;
  win->view_rows = rows;
  win->view_cols = cols;
  win->top = std::min(top, win->rows - rows);
  win->left = std::min(left, win->cols - cols);
  return 0;
}

int vlocate(int w, int row, int col) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  win->srow = row;
  win->scol = col;
  return 0;
}

int vframe(int w, int attr, int style) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  if (style < 0 || style > frdouble) return KIT_EARG;
  win->frame = style;
  win->frame_attr = byte_of(attr);
  return 0;
}

int vtitle(int w, int attr, const char* text) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  win->title = text ? text : "";
  win->title_attr = byte_of(attr);
  return 0;
}

int visible(int w, int show, int make_current) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  win->shown = show != 0;
  if (show) {
    raise_window(w);
    if (make_current) current_win = w;
  } else if (current_win == w) {
    current_win = 0;
  }
  return 0;
}

int vdelete(int w, int) {
  if (!find(w)) return KIT_EBADWIN;
  windows.erase(w);
  // A window is in the order once, and the one deleted is mostly at the top.
  if (const auto at = std::find(z_order.rbegin(), z_order.rend(), w); at != z_order.rend())
    z_order.erase(std::next(at).base());
  if (current_win == w) current_win = 0;
  return 0;
}

int vcurrent(int w) {
  if (w == -1) return current_win;
  if (!find(w)) return KIT_EBADWIN;
  current_win = w;
  return w;
}

int vclear(int w) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  std::fill(win->content.begin(), win->content.end(), Cell{' ', win->fill});
  win->cur_row = win->cur_col = 0;
  win->top = win->left = 0;
  return 0;
}

// Output always moves the window's cursor; dragging shows the terminal cursor there.
int curdrag(int w, int on) { return vshowcursor(w, on); }

int wordwrap(int w, int on) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  win->wrap = on != 0;
  return 0;
}

int vfputwin(int w, FILE* stream) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  if (!stream) return KIT_EARG;
  bool ok = true;
  for (int r = 0; r < win->rows && ok; ++r) {
    std::string line = kit::row_text(w, r);
    line.erase(line.find_last_not_of(' ') + 1);
    line += '\n';
    ok = std::fwrite(line.data(), 1, line.size(), stream) == line.size();
  }
  return ok && std::fflush(stream) == 0 ? w : KIT_EIO;
}

int vfputwin(int w, const char* file_name, int append) {
  if (!find(w)) return KIT_EBADWIN;
  if (!file_name) return KIT_EARG;
  FILE* f = std::fopen(file_name, append ? "a" : "w");
  if (!f) return KIT_EIO;
  const int written = vfputwin(w, f);
  return std::fclose(f) == 0 ? written : KIT_EIO;
}

int vratputs(int w, int row, int col, int attr, const char* text) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  if (!text) return KIT_EARG;
  uint8_t a = byte_of(attr);
  for (int i = 0; text[i] && col + i < win->cols; ++i)
    if (row >= 0 && row < win->rows && col + i >= 0)
      win->at(row, col + i) = {static_cast<uint8_t>(text[i]), a};
  return 0;
}

int vatputc(int w, int row, int col, int ch) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  if (row < 0 || row >= win->rows || col < 0 || col >= win->cols) return KIT_EARG;
  win->at(row, col).ch = static_cast<uint8_t>(ch);
  return 0;
}

int vatputcr(int w, int row, int col, int ch, int reverse) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  if (row < 0 || row >= win->rows || col < 0 || col >= win->cols) return KIT_EARG;
  uint8_t a = win->fill;
  if (reverse) a = static_cast<uint8_t>((a & 0x88) | (a << 4 & 0x70) | (a >> 4 & 0x07));
  win->at(row, col) = {static_cast<uint8_t>(ch), a};
  return 0;
}

int vdispstr(int w, const char* text) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  if (!text) return KIT_EARG;
  for (const char* p = text; *p; ++p) {
    if (*p == '\r' || *p == '\n') {
      new_line(*win);
      if (p[0] == '\r' && p[1] == '\n') ++p;
      continue;
    }
    bool word_start = *p != ' ' && (p == text || p[-1] == ' ');
    if (win->wrap && word_start && win->cur_col > 0 && win->cur_col + word_length(p) > win->cols)
      new_line(*win);
    if (win->cur_col >= win->cols) {
      new_line(*win);
      if (win->wrap && *p == ' ') continue;  // a blank at a line break is dropped
    }
    win->at(win->cur_row, win->cur_col++) = {static_cast<uint8_t>(*p), win->fill};
  }
  return 0;
}

int vcursor(int w, int row, int col) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  win->cur_row = std::clamp(row, 0, win->rows - 1);
  win->cur_col = std::clamp(col, 0, win->cols - 1);
  return 0;
}

int vscroll(int w, int top) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  win->top = std::clamp(top, 0, win->rows - win->view_rows);
  return 0;
}

int vviewtop(int w) {
  Win* win = find(w);
  return win ? win->top : KIT_EBADWIN;
}

int vviewrows(int w) {
  Win* win = find(w);
  return win ? win->view_rows : KIT_EBADWIN;
}

int vviewcols(int w) {
  Win* win = find(w);
  return win ? win->view_cols : KIT_EBADWIN;
}

int vcontentrows(int w) {
  Win* win = find(w);
  return win ? win->rows : KIT_EBADWIN;
}

int vshowcursor(int w, int on) {
  Win* win = find(w);
  if (!win) return KIT_EBADWIN;
  win->show_cursor = on != 0;
  return 0;
}

int tblattr(int number, int attribute_byte) {
  if (number < 0 || number > 255 || attribute_byte < 0 || attribute_byte > 255) return KIT_EARG;
  if (number > 16 && !first_window_made) return KIT_ESTATE;
  attrs[number] = static_cast<uint8_t>(attribute_byte);
  return 0;
}

int iscolor() { return kit::backend().colour() ? 1 : 0; }

int getkey() {
  kit::update();
  return kit::backend().read_key(-1);
}

void vbeep() { kit::backend().beep(); }

void set_exit_hook(exit_hook hook) { the_exit_hook = hook; }

void vexit(int status) {
  windows.clear();
  z_order.clear();
  current_win = 0;
  if (the_backend) the_backend->shutdown();
  if (the_exit_hook) the_exit_hook(status);
  std::exit(status);
}
