// The colour file: eight 16-bit little-endian words, 16 bytes, no header.
#pragma once

#include <cstdint>
#include <string>

constexpr int colour_words = 8;

// The attribute number that carries each word in both programs: main screen 17,
// border 18, title 19, text 20, selected prompt 23, unselected prompt 24,
// selected data field 21, unselected data field 22.
constexpr int colour_attr[colour_words] = {17, 18, 19, 20, 23, 24, 21, 22};

// Reads the file into words; a shorter file fills only the words it covers.
// Returns false, leaving words untouched, when the file cannot be opened.
bool read_colour_file(const char* path, uint16_t (&words)[colour_words]);

// Writes the words; the file is replaced only when every byte is written, so a
// failure leaves an existing file whole. On failure returns false with the
// reason in error.
bool write_colour_file(const char* path, const uint16_t (&words)[colour_words], std::string& error);
