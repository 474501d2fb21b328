// Windows, text output, attributes, keys and exit.
//
// A window has a content area (possibly taller than what shows), a viewport onto
// it, an interior position on the screen, an optional frame and title, a cursor,
// and word wrap / cursor drag switches. Windows are created hidden; showing one
// raises it to the top, and the current window is the one that was last shown as
// current. Positions inside a window count from 0; anything that falls outside the
// content or the screen is clipped.
//
// Calls return 0 (or a window number, always positive) on success and a negative
// kit error on failure. Attributes are numbers of the attribute table (tblattr);
// a cell keeps the attribute byte that its number had when it was written.
#pragma once

#include <cstdio>
#include <string>

enum kit_error {
  KIT_EBADWIN = -1,  // no such window
  KIT_EARG = -2,     // an argument out of range
  KIT_EIO = -3,      // a file could not be written
  KIT_ESTATE = -4,   // the call is not allowed now
};

constexpr int frsingl = 1;   // single-line frame
constexpr int frdouble = 2;  // double-line frame

int vcreat(int rows, int cols, int attr, int flag);
int vwind(int w, int rows, int cols, int top, int left);  // visible part and origin
int vlocate(int w, int row, int col);                     // screen position of the interior
int vframe(int w, int attr, int style);
int vtitle(int w, int attr, const char* text);
int visible(int w, int show, int make_current);
int vdelete(int w, int flag);
int vcurrent(int w);  // -1 asks for the current window; returns it, or 0 when none
int vclear(int w);
int curdrag(int w, int on);  // the terminal cursor follows the window's output
int wordwrap(int w, int on);
int vfputwin(int w, const char* file_name, int append);
int vfputwin(int w, FILE* stream);  // the same onto an open stream

int vratputs(int w, int row, int col, int attr, const char* text);
int vatputc(int w, int row, int col, int ch);
// ch in the window's own attribute, or with its fore- and background swapped.
int vatputcr(int w, int row, int col, int ch, int reverse);
int vdispstr(int w, const char* text);  // at the cursor; CR or LF starts a new line
int vcursor(int w, int row, int col);   // places the window's cursor
int vscroll(int w, int top);            // first content row the viewport shows
int vviewtop(int w);                    // the first content row shown, or negative
int vviewrows(int w);                   // how many rows the viewport shows, or negative
int vviewcols(int w);                   // how many columns the viewport shows, or negative
int vcontentrows(int w);                // how many content rows the window has, or negative
int vshowcursor(int w, int on);         // whether the terminal cursor shows in the window

int tblattr(int number, int attribute_byte);
int iscolor();

int getkey();
void vbeep();
[[noreturn]] void vexit(int status);

// How vexit finally ends the process: exit(3) unless replaced (the tests replace it
// to watch the end).
using exit_hook = void (*)(int status);
void set_exit_hook(exit_hook hook);

namespace kit {
// The text of content row `row` of window w (code page 437 bytes), for tests and
// for writing a window out.
std::string row_text(int w, int row);
}  // namespace kit
