// The colour file: eight 16-bit little-endian words, 16 bytes, no header.
#pragma once

#include <cstdint>
#include <string>

constexpr int colour_words = 8;

// The attribute numbers that carry the eight colours in both programs.
enum colour_role : int {
  ATTR_SCREEN = 17,           // main screen: windows' own colour
  ATTR_BORDER = 18,           // every frame
  ATTR_TITLE = 19,            // every title
  ATTR_TEXT = 20,             // texts written into windows
  ATTR_FIELD_SELECTED = 21,   // the field with the cursor, the highlighted menu entry
  ATTR_FIELD = 22,            // other fields, the menu bar and pull-downs
  ATTR_PROMPT_SELECTED = 23,  // the prompt of the field with the cursor
  ATTR_PROMPT = 24,           // other prompts
};

// The attribute number of each word, in file order.
constexpr int colour_attr[colour_words] = {
    ATTR_SCREEN,          ATTR_BORDER, ATTR_TITLE,          ATTR_TEXT,
    ATTR_PROMPT_SELECTED, ATTR_PROMPT, ATTR_FIELD_SELECTED, ATTR_FIELD};

// Reads the file over words, which hold the defaults: the words the file covers
// take its values, the others keep theirs, so a short or empty file never leaves
// a colour at 0 (black on black). The file is opened without blocking and only
// when it is a regular file. Returns false, words untouched, when it is missing
// (reason empty), not a regular file or unreadable (reason says why).
bool read_colour_file(const char* path, uint16_t (&words)[colour_words], std::string& reason);

// Writes the words; the file is replaced only when every byte is written, so a
// failure leaves an existing file whole. On failure returns false with the
// reason in error.
bool write_colour_file(const char* path, const uint16_t (&words)[colour_words], std::string& error);
