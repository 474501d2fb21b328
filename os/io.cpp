#include "os/io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "os/path_walk.h"

namespace os {

ssize_t read_some(int fd, void* buf, std::size_t n) {
  for (;;) {
    const ssize_t got = read(fd, buf, n);
    if (got >= 0 || errno != EINTR) return got;
  }
}

ssize_t read_up_to(int fd, std::span<unsigned char> buf) {
  std::size_t got = 0;
  while (got < buf.size()) {
    const ssize_t n = read_some(fd, buf.data() + got, buf.size() - got);
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

bool write_all(int fd, std::span<const unsigned char> bytes, int wait_ms) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{fd, POLLOUT, 0};
      const int ready = poll_ready(&out, 1, wait_ms);
      if (ready < 0) return false;
      if (ready == 0 && wait_ms >= 0) {
        errno = EAGAIN;
        return false;
      }
    } else {
      if (n == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

bool write_text(int fd, std::string_view text, int wait_ms) {
  return write_all(fd, {reinterpret_cast<const unsigned char*>(text.data()), text.size()}, wait_ms);
}

int poll_ready(pollfd* fds, nfds_t count, int timeout_ms) {
  const int n = poll(fds, count, timeout_ms);
  if (n < 0 && errno == EINTR) return 0;
  return n;
}

int open_regular(const std::string& path, std::string& reason) {
  const int fd = open_to_read(path, reason, O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    reason = err == EISDIR ? std::strerror(err) : "not a regular file";
    close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

void for_each_name(int dir, const std::function<void(const char* name)>& fn) {
  const int fd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = fd < 0 ? nullptr : fdopendir(fd);
  if (!d) {
    if (fd >= 0) close(fd);
    return;
  }
  while (const dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) fn(e->d_name);
  closedir(d);
}

void fd_handle::reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

}  // namespace os
