// The file selection window.
#include "files/file_window.h"

#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "files/datafile.h"
#include "kit/colour_file.h"
#include "kit/cp437.h"
#include "kit/form.h"
#include "kit/status.h"
#include "kit/window.h"

namespace {

constexpr std::size_t column_width = 13;  // one name of the listing, six to a row

// The window the name is typed in and the one the listing shows in, while the
// file window is open; 0 for none.
struct entry_windows {
  int path = 0;
  int dir = 0;
};

const char instruction[] =
    " Enter a filename,           *.* for directory           or ESC to main menu\r"
    " Default extension is:       '.dat' ";

// A window placed with its interior at (row, col) and a single-line frame; 0 when
// it cannot be made.
int framed_window(int rows, int cols, int row, int col) {
  const int w = vcreat(rows, cols, ATTR_SCREEN, 0);
  if (w <= 0) return 0;
  if (vlocate(w, row, col) < 0 || vframe(w, ATTR_BORDER, frsingl) < 0) {
    vdelete(w, 0);
    return 0;
  }
  return w;
}

void close_windows(entry_windows& w) {
  if (w.path > 0) vdelete(w.path, 0);
  if (w.dir > 0) vdelete(w.dir, 0);
  w = {};
}

int16_t open_windows(entry_windows& w) {
  w.path = framed_window(1, 65, 13, 7);
  if (w.path) w.dir = framed_window(7, 78, 3, 1);
  if (w.path && w.dir) return 1;
  close_windows(w);
  info(0, "Can't open windows for file name input or directory display");
  return 0;
}

// A name "exists" when it is a regular file, as a directory search with normal
// attributes finds it. Hidden files (a name beginning with '.') glob leaves out
// of a listing unless the pattern asks for them with a '.' of its own.
bool is_regular_file(const char* name) {
  struct stat st {};
  return stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// The name without its directory part, in the screen's character set and
// left-aligned in a column of the listing; a name that fills the column or more
// keeps one blank after it, so that the next name never runs into it. Empty when
// the name has a character the screen cannot show as itself (a control character,
// one outside code page 437, a byte that is no UTF-8): typed as shown, it would
// name another file.
std::string listing_cell(const char* name) {
  const char* slash = std::strrchr(name, '/');
  bool exact = false;
  std::string cell = kit::utf8_to_cp437(slash ? slash + 1 : name, &exact);
  if (!exact) return {};
  cell.resize(std::max(column_width, cell.size() + 1), ' ');
  return cell;
}

// The glob pattern for what the user typed: "*.*" as the last part of a pattern
// means every file, dotted or not, as users of the tool expect.
std::string glob_pattern(std::string pattern) {
  std::size_t n = pattern.size();
  if (n >= 3 && pattern.compare(n - 3, 3, "*.*") == 0 && (n == 3 || pattern[n - 4] == '/'))
    pattern.replace(n - 3, 3, "*");
  return pattern;
}

// The name typed on the screen as the file system has it.
std::string file_name(const std::string& typed) { return kit::cp437_to_utf8(typed); }

int16_t display_dir(int dir_win, const char* pattern) {
  std::vector<std::string> cells;
  int not_shown = 0;
  glob_t found{};
  if (glob(file_name(glob_pattern(pattern)).c_str(), 0, nullptr, &found) == 0)
    for (std::size_t i = 0; i < found.gl_pathc; ++i) {
      if (!is_regular_file(found.gl_pathv[i])) continue;
      std::string cell = listing_cell(found.gl_pathv[i]);
      if (cell.empty())
        ++not_shown;
      else
        cells.push_back(std::move(cell));
    }
  globfree(&found);
  if (cells.empty() && not_shown == 0) return 0;
  const std::string title = std::string("< DIR ") + pattern + " >";
  vtitle(dir_win, ATTR_TITLE, title.c_str());
  visible(dir_win, 1, 0);
  wordwrap(dir_win, 1);
  vclear(dir_win);
  // Word wrap starts a name that does not fit on the next row; one longer than a
  // row goes on over the rows that follow.
  for (const std::string& cell : cells) vdispstr(dir_win, cell.c_str());
  if (not_shown > 0) {
    const std::string note = "(" + std::to_string(not_shown) +
                             (not_shown == 1 ? " name" : " names") +
                             " with characters this screen cannot show)";
    vdispstr(dir_win, note.c_str());
  }
  return 1;
}

int16_t abort_entry(Form* form) {
  form->abort_request = true;
  return 1;
}

// Reads the entry in the window w: 0 when entered, negative on ESC or when the
// form cannot be made.
int read_path(int w, file_entry& entry) {
  static const std::string picture(file_entry::length, 'X');
  Form* form = vpreload(1, 0, nullptr, nullptr, nullptr, nullptr);
  if (!form) return KIT_EARG;
  const char prompt[] = "Enter filename: ";
  const int field_col = static_cast<int>(sizeof prompt) - 1;
  if (vdeffld(form, 0, FT_TEXT, 0, 0, prompt, field_col, file_entry::length, picture.c_str(),
              entry.typed, 0) < 0) {
    vfree(form);
    return KIT_EARG;
  }
  form->field.esc = abort_entry;
  return vread(form, w, 1);
}

bool save(const data_set& set, const std::string& name) {
  if (is_regular_file(file_name(name).c_str())) {
    info(0, "File already exists, overwrite ?  y/n");
    const int k = getkey();
    if (k != 'y' && k != 'Y') return false;
  }
  if (!file_write(set, file_name(name))) return false;
  info(1, "Data successfully written into file: '%s'", name.c_str());
  return true;
}

bool load_file(data_set& set, const std::string& name, int code) {
  if (!is_regular_file(file_name(name).c_str())) {
    info(1, "'%s'  doesn't exist in default/nominated directory", name.c_str());
    return false;
  }
  if (!file_read(set, file_name(name), code)) return false;
  info(1, "Data successfully read from file: '%s'", name.c_str());
  return true;
}

}  // namespace

int16_t check_file_name(const char* name) {
  static const char invalid[] = " !()*+,;<=>?[]`'{|}~";
  static_assert(sizeof invalid - 1 == 20);
  return std::strpbrk(name, invalid) ? 0 : 1;
}

int16_t find_extension(const char* name) {
  const char* slash = std::strrchr(name, '/');
  return std::strchr(slash ? slash + 1 : name, '.') ? 1 : 0;
}

bool file_handler(data_set& set, int code, file_entry& entry, std::string* file) {
  entry_windows w;
  if (!open_windows(w)) return false;
  visible(w.path, 1, 1);
  const char* const typed = entry.typed;
  for (;;) {
    info(0, "%s", instruction);
    const int entered = read_path(w.path, entry);
    visible(w.dir, 0, 0);
    if (entered < 0 || typed[0] == '\0') {
      conceal_info_win();
      close_windows(w);
      return false;
    }
    if (std::strchr(typed, '*')) {
      if (!display_dir(w.dir, typed)) info(1, "No files match this criteria");
      continue;
    }
    if (!check_file_name(typed)) {
      info(1, "Invalid file name");
      continue;
    }
    // The typed text stays in the entry as it was typed; the name used gets ".dat".
    std::string name = typed;
    if (!find_extension(typed)) name += ".dat";
    if (code == save_data_code ? save(set, name) : load_file(set, name, code)) {
      if (file) *file = file_name(name);
      break;
    }
  }
  close_windows(w);
  conceal_info_win();
  return true;
}
