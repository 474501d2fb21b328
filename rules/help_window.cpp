// The field help window, the pick-lists and keysim.
#include "rules/help_window.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "convert/item_texts.h"
#include "kit/colour_file.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/status.h"
#include "kit/window.h"
#include "rules/page_context.h"
#include "rules/page_instructions.h"

int16_t h_win = 0;

namespace {

constexpr int buffer_size = 800;
constexpr int help_cols = 78;
constexpr int max_lines = 7;
constexpr int help_row = 21;
constexpr int help_col = 1;
constexpr char carriage_return = 13;
constexpr char up_down_arrow = 18;

const char sdc_type[3][24] = {"Normal Speech Call", "Enter Despatcher queue",
                              "Leave Despatcher queue"};

// Where help_text collects the texts while it runs a help function on the form;
// null otherwise, and for a form that is no page's.
std::string* taken_by(const Form* form) {
  return form && form->context ? context_of(form).taken : nullptr;
}

void take_help_line(std::string& taken, const std::string& line) {
  for (char c : line) taken += c == carriage_return ? '\n' : c;
  taken += '\n';
}

void restore_instructions() { info(0, "%s", instr); }

// Lines the text needs: one per started 78 columns, but at least one more than it
// has carriage returns; 0 when it needs more than the window may have.
int lines_needed(const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  int lines = (length + help_cols - 1) / help_cols;
  if (lines > max_lines) return 0;
  int returns = 0;
  for (const char* p = text; *p; ++p) returns += *p == carriage_return;
  return lines <= returns ? returns + 1 : lines;
}

// Creates, fills and shows the help window without making it current. Returns the
// window, or a negative kit error (the window, if made, is in `made`).
int show_window(const char* text, int lines, int& made) {
  made = vcreat(lines, help_cols, ATTR_SCREEN, 0);
  if (made < 0) return made;
  int retw = vwind(made, lines, help_cols, 0, 0);
  retw |= vlocate(made, help_row, help_col);
  retw |= vframe(made, ATTR_BORDER, frsingl);
  retw |= vtitle(made, ATTR_TITLE, "< Help Window >");
  if (lines == 1) {
    const int length = static_cast<int>(std::strlen(text));
    retw |= vratputs(made, 0, 39 - length / 2, ATTR_TEXT, text);
  } else {
    retw |= wordwrap(made, 1);
    retw |= vdispstr(made, text);
  }
  retw |= visible(made, 1, 0);
  return retw < 0 ? retw : made;
}

// Pops up the labels at (row, col) and has keysim type values[n - 1] for item n.
template <std::size_t N, std::size_t LL, std::size_t L>
int16_t pick_list(Form* form, int row, int col, const char (&labels)[N][LL],
                  const char (&values)[N][L]) {
  if (std::string* taken = taken_by(form)) {
    for (std::size_t i = 0; i < N; ++i)
      take_help_line(*taken, std::string(values[i]) + ": " + labels[i]);
    return 1;
  }
  MenuItem items[N + 1];
  for (std::size_t i = 0; i < N; ++i) items[i] = {labels[i], ""};
  items[N] = {"", ""};
  info(0, " %c cursor,   RETURN to select,    ESC to exit", up_down_arrow);
  const int chosen =
      vpumenu(row, col, nullptr, ATTR_FIELD, ATTR_FIELD_SELECTED, ATTR_BORDER, items, 0, nullptr);
  if (chosen < 0) {
    info(1, "Error whilst preparing help screen");
    restore_instructions();
    return 0;
  }
  restore_instructions();
  if (chosen > 0) {
    type_into(form, values[chosen - 1]);
  }
  return 1;
}

}  // namespace

// The handle is cleared too: window numbers are used again in a long session, and
// a stale one must never delete another window.
void close_help_window() {
  if (h_win > 0) vdelete(h_win, 0);
  h_win = 0;
}

int16_t help_screen(const Form* form, const char* format, ...) {
  char help_buffer[buffer_size] = {};
  if (std::string* taken = taken_by(form)) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(help_buffer, sizeof help_buffer, format, args);
    va_end(args);
    take_help_line(*taken, help_buffer);
    return 0;
  }
  const int org_win = vcurrent(-1);
  int made = 0;
  bool ok = false;
  if (org_win <= 0) {
    info(1, "Debug stop, <help_screen> vcurrent= %d", org_win);
    restore_instructions();
  } else {
    if (h_win > 0) {
      vdelete(h_win, 0);
      h_win = 0;
    }
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(help_buffer, sizeof help_buffer, format, args);
    va_end(args);
    const int lines = formatted > 0 ? lines_needed(help_buffer) : 0;
    if (lines > 0) {
      const int retw = show_window(help_buffer, lines, made);
      if (retw < 0) {
        info(1, "Debug stop, <help screen> visible help_win, retw= %d", retw);
        restore_instructions();
      } else if (const int r = visible(org_win, 1, 1); r < 0) {
        info(1, "Debug stop, <help_screen> visible org_win retw= %d", r);
        restore_instructions();
      } else {
        ok = true;
      }
    }
  }
  if (ok) return static_cast<int16_t>(made);
  if (made > 0) vdelete(made, 0);
  info(1, "Error whilst forming the help window");
  restore_instructions();
  return 0;
}

int16_t kept_help(int16_t window) {
  h_win = window;
  return window;
}

int16_t range_help(const Form* form, int lowest, int highest) {
  return kept_help(help_screen(form, "Enter the number ranged between %d and %d", lowest, highest));
}

int16_t two_page_help(const Form* form, const char* first, const char* second) {
  if (std::string* taken = taken_by(form)) {
    take_help_line(*taken, first);
    take_help_line(*taken, second);
    return 0;
  }
  h_win = help_screen(form, "%s", first);
  getkey();
  if (h_win > 0) vdelete(h_win, 0);
  h_win = 0;
  h_win = help_screen(form, "%s", second);
  return h_win;
}

void type_into(Form* form, std::string text) {
  context_of(form).typed = {std::move(text)};
  form->keys = keysim;
}

int keysim(Form* form) {
  typing& t = context_of(form).typed;
  if (!t.cleared) {
    t.cleared = true;
    return vformkey(FA_CLEAR);
  }
  if (t.next < t.text.size()) return static_cast<signed char>(t.text[t.next++]);
  t = {};
  form->keys = vgetkey;
  return key::down;
}

int16_t fld_help_10(Form* form) { return pick_list(form, 5, 40, sdc_type, single_digit_call_type); }

int16_t fld_help_16_a(Form* form) { return pick_list(form, 3, 60, valid_covers, valid_covers); }

std::string help_text(Form* form, form_fn help) {
  std::string text;
  std::string*& taken = context_of(form).taken;
  taken = &text;
  help(form);
  taken = nullptr;
  return text;
}
