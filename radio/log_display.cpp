#include "radio/log_display.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kit/colour_file.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"

namespace {

constexpr int cols = 78;
constexpr int header_rows = 19;
constexpr int log_rows = 80;        // the text area of a log, at least
constexpr int max_log_rows = 1000;  // the kit's largest text area
constexpr int page_rows = 15;       // rows of the log in view, and one page
constexpr int read_size = 160;      // at most 159 characters per read
constexpr char up_down_arrow = 0x12;

const char window_failed[] = "Can't open window to display a message log";

// By slot, the text that explains the log above its lines.
const char* const header_text[LOG_SLOTS] = {
    "\n     This page displays all RADIO data items which couldn't be converted\n"
    "                                   to screen data",
    "        This page displays differences between screen and radio data\n"
    "                  in respect to their fleet and network ONLY\n\n"
    "                  Item Descriptor     Screen Data     Radio Data",
    "\n     This page displays all the data items which are not present in \n"
    "           this radio, as radio has an older version of software",
    "\n     This page displays data items which are inconsistent e.g. outside\n"
    "     limits etc. Any entry will prevent the radio from being programmed.",
    "\n     This page displays data items which couldn't be programmed because\n"
    "     the radio is controlled by an older software version.\n"
    "                        These errors are usually not fatal",
    "\n     This page displays all the data items which couldn't be programmed\n"
    "          into this radio, as radio has an older version of software",
    "\n     This page displays the data items which the radio holds otherwise than\n"
    "     they were programmed: the values sent -> the values read back",
};

// By point of a run, the logs shown there in order, ended by LOG_SLOTS.
constexpr int shown_at[][4] = {
    {LOG_RX_WARN, LOG_RX_CONV, LOG_RX_COMP, LOG_SLOTS},
    {LOG_TX_CONV, LOG_SLOTS},
    {LOG_TX_ERRS, LOG_TX_WARN, LOG_SLOTS},
    {LOG_TX_VERIFY, LOG_SLOTS},
};

// The lines of a log, as many as fit in the largest text area with one row to
// spare, and the count of the lines after them. A line takes a row per started 78
// characters: a long line goes on in the rows below, never cut.
struct log_lines {
  std::vector<std::string> lines;
  int rows = 0;
  int left = 0;

  void add(std::string line) {
    const int needs = std::max(1, static_cast<int>((line.size() + cols - 1) / cols));
    if (left == 0 && rows + needs < max_log_rows) {
      rows += needs;
      lines.push_back(std::move(line));
    } else {
      ++left;
    }
  }
};

log_lines read_lines(FILE* log) {
  log_lines text;
  std::string line;
  bool open_line = false;
  char buffer[read_size];
  std::rewind(log);
  while (std::fgets(buffer, read_size, log)) {
    const std::size_t n = std::strlen(buffer);
    const bool ends = n > 0 && buffer[n - 1] == '\n';
    line.append(buffer, ends ? n - 1 : n);
    open_line = !ends;
    if (ends) text.add(std::exchange(line, {}));
  }
  if (open_line) text.add(std::move(line));  // a last line without a newline
  return text;
}

// A window of rows x 78 whose first `shown` rows are in view at screen row `row`,
// column 1; negative when the kit refuses any step.
int make_window(int rows, int shown, int row, bool framed) {
  const int w = vcreat(rows, cols, ATTR_TEXT, 0);
  if (w < 0) return w;
  if (vwind(w, shown, cols, 0, 0) < 0 || vlocate(w, row, 1) < 0 ||
      (framed && vframe(w, ATTR_BORDER, frsingl) < 0)) {
    vdelete(w, 0);
    return KIT_ESTATE;
  }
  return w;
}

void write_lines(int w, const log_lines& text, const char* file) {
  int row = 0;
  for (const std::string& line : text.lines) {
    std::size_t at = 0;
    do {
      vratputs(w, row++, 0, ATTR_TEXT, line.substr(at, cols).c_str());
      at += cols;
    } while (at < line.size());
  }
  if (text.left > 0) {
    char notice[cols + 1];
    std::snprintf(notice, sizeof notice, "... %d more line%s in %s", text.left,
                  text.left == 1 ? " is" : "s are", file);
    vratputs(w, row, 0, ATTR_TEXT, notice);
  }
}

// PgDn and PgUp move the view a page on or back until ESC. The kit keeps the view
// inside the text area, so the last move shows the area's last 15 rows in full.
void page_through(int w) {
  for (int k = getkey(); k != key::esc; k = getkey()) {
    if (k == key::pgdn) vscroll(w, vviewtop(w) + page_rows);
    if (k == key::pgup) vscroll(w, vviewtop(w) - page_rows);
  }
}

}  // namespace

int16_t display(message_logs& logs, int slot) {
  std::FILE* log = logs.log(slot);
  if (!log) return 1;
  const log_lines text = read_lines(log);
  if (text.lines.empty() && text.left == 0) {
    logs.close(slot);
    return 1;
  }
  const int header = make_window(header_rows, header_rows, 1, true);
  const int area = std::max(log_rows, text.rows + (text.left > 0 ? 1 : 0));
  const int lines = header < 0 ? header : make_window(area, page_rows, 5, false);
  if (lines < 0) {
    info(0, "%s", window_failed);
    if (header > 0) vdelete(header, 0);
    logs.close(slot);
    return 0;
  }
  visible(header, 1, 0);
  visible(lines, 1, 1);
  info(0, "%c page,%26sESC to continue", up_down_arrow, "");
  vdispstr(header, header_text[slot]);
  write_lines(lines, text, file_name[slot]);
  page_through(lines);
  conceal_info_win();
  visible(lines, 0, 0);
  vdelete(lines, 0);
  vdelete(header, 0);
  logs.close(slot);
  return 1;
}

const int* logs_shown_at(log_point point) { return shown_at[static_cast<int>(point)]; }

int16_t display_logs(log_point point, message_logs& logs) {
  int16_t result = 1;
  for (const int* s = logs_shown_at(point); *s != LOG_SLOTS; ++s)
    if (display(logs, *s) == 0) result = 0;
  return result;
}
