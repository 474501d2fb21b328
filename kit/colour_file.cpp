// The colour file.
#include "kit/colour_file.h"

#include <cstdio>

#include "os/atomic_file.h"

bool read_colour_file(const char* path, uint16_t (&words)[colour_words]) {
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t bytes[2 * colour_words];
  size_t n = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  for (size_t i = 0; i + 1 < n; i += 2)
    words[i / 2] = static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8);
  return true;
}

bool write_colour_file(const char* path, const uint16_t (&words)[colour_words],
                       std::string& error) {
  uint8_t bytes[2 * colour_words];
  for (int i = 0; i < colour_words; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(words[i]);
    bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  const os::write_outcome saved = os::write_file_atomic(path, bytes);
  if (saved) return true;
  error = "cannot write " + std::string(path) + ": " + saved.cause;
  return false;
}
