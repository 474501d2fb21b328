// Small POSIX helpers: reads, writes and polls that a signal never turns into a
// spurious failure.
//
//   read_some      read(2), retried on EINTR: bytes read, 0 at end, -1 with errno
//   read_up_to     reads until the buffer is full or the file ends: count or -1
//   write_all      writes every byte; on a non-blocking descriptor waits up to
//                  wait_ms (-1 forever) for room each time: false with errno set
//   write_text     write_all of a text's characters
//   poll_ready     poll(2) once: ready count, 0 on timeout or an interrupting
//                  signal (so the caller can look at its signal flag), -1 on error
//   open_regular   opens a file by name for reading without blocking (a FIFO
//                  would wait for a writer) and only when it is a regular file,
//                  following links by the rule of os/path_walk.h: the
//                  descriptor, or -1 with the reason ("Is a directory", "not a
//                  regular file", os::link_refused, or the system's) and errno
//                  (EISDIR, EINVAL, EACCES, or open's)
//   for_each_name  calls fn with each name in the folder open at dir (any
//                  descriptor of it, O_PATH too), but . and ..
//   fd_handle      an open descriptor, closed with the object
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace os {

ssize_t read_some(int fd, void* buf, std::size_t n);
ssize_t read_up_to(int fd, std::span<unsigned char> buf);
bool write_all(int fd, std::span<const unsigned char> bytes, int wait_ms = -1);
bool write_text(int fd, std::string_view text, int wait_ms = -1);
int poll_ready(pollfd* fds, nfds_t count, int timeout_ms);
int open_regular(const std::string& path, std::string& reason);
void for_each_name(int dir, const std::function<void(const char* name)>& fn);

class fd_handle {
 public:
  fd_handle() = default;
  explicit fd_handle(int fd) : fd_(fd) {}
  ~fd_handle() { reset(); }
  fd_handle(fd_handle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  fd_handle& operator=(fd_handle&& other) noexcept {
    reset(std::exchange(other.fd_, -1));
    return *this;
  }
  int get() const { return fd_; }
  void reset(int fd = -1);

 private:
  int fd_ = -1;
};

}  // namespace os
