// The status line.
#include "kit/status.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kit/backend.h"
#include "kit/colour_file.h"
#include "kit/window.h"

namespace {

int info_win = 0;

const char too_long[] = "Message too long to be displayed";
const char press_key[] = ".. press any key ..";

int centre(const char* text, int row) {
  int n = static_cast<int>(std::strlen(text));
  return vratputs(info_win, row, 39 - n / 2, ATTR_TEXT, text);
}

// Shows a text centred on row 0 with the key prompt on row 1 and waits for a key.
int wait_message(const char* text, bool hide_after) {
  int r = centre(text, 0);
  if (r >= 0) r = vratputs(info_win, 1, 29, ATTR_TEXT, press_key);
  if (r >= 0) r = visible(info_win, 1, 0);
  if (r < 0) return r;
  getkey();
  return hide_after ? visible(info_win, 0, 0) : 0;
}

[[noreturn]] void fatal() {
  vclear(info_win);
  vratputs(info_win, 0, 15, ATTR_TEXT, "Fatal error in online status/help function, aborting ...");
  vratputs(info_win, 1, 29, ATTR_TEXT, press_key);
  visible(info_win, 1, 0);
  getkey();
  vexit(0);
}

}  // namespace

void setup_windows() {
  info_win = vcreat(2, status_width, ATTR_TEXT, 0);
  if (info_win < 0 || vlocate(info_win, 22, 1) < 0 || vframe(info_win, ATTR_BORDER, frsingl) < 0)
    vexit(0);
}

void info(int mode, const char* format, ...) {
  int previous = vcurrent(-1);
  char text[240];
  va_list args;
  va_start(args, format);
  int formatted = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (vclear(info_win) < 0 || formatted <= 0) fatal();
  int n = static_cast<int>(std::strlen(text));
  int r = 0;
  if (mode == 1) {
    r = wait_message(n > status_width ? too_long : text, true);
  } else if (n >= 158) {
    r = wait_message(too_long, false);
  } else if (n > status_width) {
    r = wordwrap(info_win, 1);
    if (r >= 0) r = vdispstr(info_win, text);
    if (r >= 0) r = wordwrap(info_win, 0);
  } else {
    r = centre(text, 0);
  }
  if (r >= 0 && mode != 1) r = visible(info_win, 1, 0);
  if (r < 0) fatal();
  if (previous > 0) visible(previous, 1, 1);
  kit::update();
}

void conceal_info_win() { visible(info_win, 0, 0); }

void info_at(int row, int col, const char* text) {
  const int previous = vcurrent(-1);
  if (vratputs(info_win, row, col, ATTR_TEXT, text) < 0 || visible(info_win, 1, 0) < 0) fatal();
  if (previous > 0) visible(previous, 1, 1);
  kit::update();
}
