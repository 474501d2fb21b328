// The colour file.
#include "kit/colour_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
  std::string tmp = std::string(path) + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) {
    error = std::string("cannot create ") + path + ": " + std::strerror(errno);
    return false;
  }
  mode_t mask = umask(0);
  umask(mask);
  errno = ENOSPC;  // what a short write without an error means
  bool ok = fchmod(fd, 0666 & ~mask) == 0 &&
            write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes) && fsync(fd) == 0;
  int saved = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && std::rename(tmp.c_str(), path) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    unlink(tmp.c_str());
    error = std::string("cannot write ") + path + ": " + std::strerror(saved);
  }
  return ok;
}
