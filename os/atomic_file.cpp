#include "os/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/io.h"

namespace os {
namespace {

// The new file gets the mode of the file it replaces, or what a newly created
// file would get.
bool give_mode(int fd, const std::string& path) {
  struct stat st {};
  mode_t mode;
  if (stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  return fchmod(fd, mode) == 0;
}

// The file a save of path replaces: the file a symbolic link names, so that the
// link stays and its file gets the data, else path itself.
std::string save_target(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string target = real;
  std::free(real);
  return target;
}

// Why the file at target may not be replaced, or null when it may: an existing
// name must be a regular file that this user may open for writing. The test
// opens it without truncating, so the file is not changed.
const char* replace_refusal(const std::string& target) {
  struct stat st {};
  if (stat(target.c_str(), &st) != 0) return nullptr;  // a new name: creating it reports any fault
  if (!S_ISREG(st.st_mode))
    return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
  const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  return nullptr;
}

}  // namespace

write_outcome write_file_atomic(const std::string& path, std::span<const unsigned char> bytes) {
  const std::string target = save_target(path);
  if (const char* refusal = replace_refusal(target)) return {write_outcome::not_opened, refusal};
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return {write_outcome::not_opened, std::strerror(errno)};
  bool ok = give_mode(fd, target) && write_all(fd, bytes) && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (ok) return {};
  unlink(temp.c_str());
  return {write_outcome::not_written, std::strerror(err)};
}

}  // namespace os
