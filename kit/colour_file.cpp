// The colour file.
#include "kit/colour_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/atomic_file.h"
#include "os/io.h"

bool read_colour_file(const char* path, uint16_t (&words)[colour_words], std::string& reason) {
  const int fd = os::open_regular(path, reason);
  if (fd < 0) {
    if (errno == ENOENT) reason.clear();
    return false;
  }
  uint8_t bytes[2 * colour_words];
  const ssize_t n = os::read_up_to(fd, bytes);
  const int err = errno;
  close(fd);
  if (n < 0) {
    reason = std::strerror(err);
    return false;
  }
  for (size_t i = 0; i + 1 < static_cast<size_t>(n); i += 2)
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
