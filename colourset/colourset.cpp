// The colour setup program.
#include "colourset/colourset.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "kit/backend.h"
#include "kit/colour_file.h"
#include "kit/keys.h"
#include "kit/window.h"

namespace {

const char colour_file[] = "VARN.CNF";
const char product[] = "VARN";
const char version[] = "Version 1.01";

constexpr uint16_t colour_defaults[colour_words] = {15, 15, 15, 15, 15, 15, 112, 15};
constexpr uint16_t mono_defaults[colour_words] = {7, 7, 7, 7, 7, 7, 112, 7};

struct Line {
  int row, col;
  const char* text;
};

const Line colour_help[] = {
    {10, 0, " uses.  The Function Key changes the foreground colour and the "},
    {11, 0, " Shift+Function Key change the background/attributes"},
    {12, 10, " Foreground     Background/attribute"},
    {13, 10, "                     Shift F1             Main screen"},
    {14, 10, "      F2             Shift F2             Border"},
    {15, 10, "      F3             Shift F3             Title"},
    {16, 10, "      F4             Shift F4             Text"},
    {17, 10, "      F5             Shift F5             Selected prompt   (Prompt 1)"},
    {18, 10, "      F6             Shift F6             Unselected prompt (Prompt 2)"},
    {19, 10, "      F7             Shift F7             Selected data field"},
    {20, 10, "      F8             Shift F8             Unselected data field"},
    {22, 10, "      F10        Exit and save changes"},
    {23, 10, "      ESC        Exit and throw away changes"},
};

const Line mono_help[] = {
    {10, 0, " uses."},
    {12, 10, "      F1    Main screen"},
    {13, 10, "      F2    Border"},
    {14, 10, "      F3    Title"},
    {15, 10, "      F4    Text"},
    {16, 10, "      F5    Selected prompt   (Prompt 1)"},
    {17, 10, "      F6    Unselected prompt (Prompt 2)"},
    {18, 10, "      F7    Selected data field"},
    {19, 10, "      F8    Unselected data field"},
    {22, 10, "      F10   Exit and save changes"},
    {23, 10, "      ESC   Exit and throw away changes"},
};

// The choice being made: the colour words, whether the screen shows colour, and
// the sample window that shows the elements.
struct choice {
  uint16_t words[colour_words];
  bool colour;
  int sample = 0;
};

int create_screen(bool colour) {
  int attr = colour ? 15 : 1;
  int w = vcreat(25, 80, attr, 0);
  vlocate(w, 0, 0);
  char text[81];
  std::snprintf(text, sizeof text, " %s Configuration - Display Colour Selection      %s", product,
                version);
  vratputs(w, 0, 0, colour ? 15 : 2, text);
  std::snprintf(text, sizeof text,
                " Use the following Function Keys to change colours/attributes that %s", product);
  vratputs(w, 9, 0, attr, text);
  if (colour)
    for (const Line& l : colour_help) vratputs(w, l.row, l.col, attr, l.text);
  else
    for (const Line& l : mono_help) vratputs(w, l.row, l.col, attr, l.text);
  visible(w, 1, 0);
  return w;
}

void repaint_blanks(int sample) {
  static const Line blanks[] = {{0, 0, nullptr}, {1, 0, nullptr},  {1, 16, nullptr},
                                {2, 0, nullptr}, {2, 14, nullptr}, {2, 35, nullptr},
                                {3, 0, nullptr}, {3, 14, nullptr}, {3, 37, nullptr}};
  static const int widths[] = {50, 12, 34, 3, 2, 15, 3, 2, 13};
  for (int i = 0; i < 9; ++i)
    vratputs(sample, blanks[i].row, blanks[i].col, ATTR_SCREEN,
             std::string(widths[i], ' ').c_str());
}
void draw_title(int sample) { vtitle(sample, ATTR_TITLE, " Title "); }
void draw_frame(int sample) {
  vframe(sample, ATTR_BORDER, frsingl);
  draw_title(sample);
}
void draw_text(int sample) { vratputs(sample, 1, 12, ATTR_TEXT, "Text"); }
void draw_prompt1(int sample) { vratputs(sample, 2, 3, ATTR_PROMPT_SELECTED, "Prompt 1 : "); }
void draw_prompt2(int sample) { vratputs(sample, 3, 3, ATTR_PROMPT, "Prompt 2 : "); }
void draw_selected(int sample) {
  vratputs(sample, 2, 16, ATTR_FIELD_SELECTED, "Selected data field");
}
void draw_unselected(int sample) { vratputs(sample, 3, 16, ATTR_FIELD, "Unselected data field"); }

// What each function key pair changes, F1 to F8: the colour word and what to redraw.
struct Element {
  int word;
  void (*redraw)(int sample);
};
constexpr Element elements[8] = {{0, repaint_blanks}, {1, draw_frame},     {2, draw_title},
                                 {3, draw_text},      {4, draw_prompt1},   {5, draw_prompt2},
                                 {6, draw_selected},  {7, draw_unselected}};

int create_sample() {
  const int sample = vcreat(4, 50, ATTR_SCREEN, 0);
  vlocate(sample, 3, 15);
  draw_frame(sample);
  visible(sample, 1, 1);
  for (int i = 1; i < 8; ++i) elements[i].redraw(sample);
  return sample;
}

uint16_t next_foreground(uint16_t a) {
  return static_cast<uint16_t>((a & 0xF0) | ((a & 0x0F) + 1) % 16);
}
uint16_t next_background(uint16_t a) {
  return static_cast<uint16_t>(((((a >> 4) + 1) % 16) << 4) | (a & 0x0F));
}

uint16_t next_mono(uint16_t a) {
  static const uint16_t cycle[] = {7, 135, 15, 143, 112, 240};
  for (int i = 0; i < 6; ++i)
    if (cycle[i] == a) return cycle[(i + 1) % 6];
  return 7;
}

void change(choice& c, int n, bool background) {
  const Element& e = elements[n];
  uint16_t& a = c.words[e.word];
  if (e.word == 0) {
    a = c.colour ? next_background(a) : (a == 112 ? 7 : 112);
    a &= 0x7F;
  } else if (!c.colour) {
    a = next_mono(a);
  } else {
    a = background ? next_background(a) : next_foreground(a);
  }
  tblattr(colour_attr[e.word], a & 0xFF);
  e.redraw(c.sample);
}

// Saves the colours; on failure says so on the screen and after the screen is
// given back, so the choice is never lost silently.
void save(const choice& c, int screen) {
  std::string error;
  if (write_colour_file(colour_file, c.words, error)) return;
  std::string text = " Colours NOT saved: " + error + " - press any key";
  vratputs(screen, 24, 0, c.colour ? 15 : 2, text.substr(0, 80).c_str());
  getkey();
  kit::backend().shutdown();
  std::fprintf(stderr, "colourset: colours not saved: %s\n", error.c_str());
  vexit(1);
}

}  // namespace

void colourset_main() {
  choice c{{}, iscolor() != 0};
  int screen = create_screen(c.colour);
  const uint16_t* d = c.colour ? colour_defaults : mono_defaults;
  for (int i = 0; i < colour_words; ++i) c.words[i] = d[i];
  std::string reason;
  if (!read_colour_file(colour_file, c.words, reason) && !reason.empty()) {
    const std::string text =
        std::string(" ") + colour_file + " not read (" + reason + "), default colours shown";
    vratputs(screen, 24, 0, c.colour ? 15 : 2, text.substr(0, 80).c_str());
  }
  for (int i = 0; i < colour_words; ++i) tblattr(colour_attr[i], c.words[i] & 0xFF);
  c.sample = create_sample();

  bool discard = false;
  for (bool done = false; !done;) {
    int k = getkey();
    if (k >= key::f(1) && k <= key::f(8)) {
      change(c, (k - key::f(1)) >> 8, false);
    } else if (k >= key::shift_f(1) && k <= key::shift_f(8)) {
      change(c, (k - key::shift_f(1)) >> 8, true);
    } else if (k == key::f10) {
      done = true;
    } else if (k == key::esc) {
      discard = done = true;
    } else {
      vbeep();
    }
  }
  if (!discard) save(c, screen);
  vexit(0);
}
