// The colour file: eight 16-bit little-endian words, 16 bytes, no header.
#pragma once

#include <cstdint>
#include <string>

constexpr int colour_words = 8;

// Reads the file into words; a shorter file fills only the words it covers.
// Returns false, leaving words untouched, when the file cannot be opened.
bool read_colour_file(const char* path, uint16_t (&words)[colour_words]);

// Writes the words; the file is replaced only when every byte is written, so a
// failure leaves an existing file whole. On failure returns false with the
// reason in error.
bool write_colour_file(const char* path, const uint16_t (&words)[colour_words], std::string& error);
