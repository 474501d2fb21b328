#include "os/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "os/io.h"
#include "os/path_walk.h"

namespace os {
namespace {

// Temporary files are named for their target and the process writing them:
// ".NAME.rp-save.PID" beside NAME, hidden from listings.
constexpr char temp_mark[] = ".rp-save.";

std::string temp_start(const std::string& name) { return "." + name + temp_mark; }

std::string temp_name(const std::string& name) {
  return temp_start(name) + std::to_string(getpid());
}

// Removes the temporary files of earlier saves of the file at whose process is
// gone (an interrupted save never damaged the file, only left these behind).
void remove_stale_temps(const place& at) {
  const std::string start = temp_start(at.name);
  for_each_name(at.folder.get(), [&](const char* entry) {
    const std::string name = entry;
    if (name.size() <= start.size() || name.compare(0, start.size(), start) != 0) return;
    const std::string digits = name.substr(start.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) unlinkat(at.folder.get(), entry, 0);
  });
}

// Creates this process's temporary file temp beside the file at; one left by an
// earlier process of the same number is replaced.
int create_temp(const place& at, const std::string& temp) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
  const int dir = at.folder.get();
  int fd = openat(dir, temp.c_str(), flags, 0600);
  if (fd < 0 && errno == EEXIST && unlinkat(dir, temp.c_str(), 0) == 0)
    fd = openat(dir, temp.c_str(), flags, 0600);
  return fd;
}

// Gives the file the owner and group of st as far as this process may: root
// gives both, a user only a group of its own; else the file stays the user's.
bool give_owner(int fd, const struct stat& st) {
  return fchown(fd, st.st_uid, st.st_gid) == 0 ||
         fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0;
}

// The new file gets the owner, group and mode of the file it replaces, or what a
// newly created file would get. The owner goes first: a change of owner clears
// the set-user-ID bit, which the mode then gives back.
bool give_owner_and_mode(int fd, const place& at) {
  struct stat st {};
  mode_t mode;
  if (fstatat(at.folder.get(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(st.st_mode)) {
    give_owner(fd, st);
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  return fchmod(fd, mode) == 0;
}

// Why the file at may not be replaced, or null when it may: an existing name
// must be a regular file that this user may open for writing. The test opens it
// without truncating, so the file is not changed.
const char* replace_refusal(const place& at) {
  struct stat st {};
  // A new name: creating it reports any fault.
  if (fstatat(at.folder.get(), at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? nullptr : std::strerror(errno);
  if (!S_ISREG(st.st_mode))
    return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
  const int fd =
      openat(at.folder.get(), at.name.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  return nullptr;
}

std::string cannot_make(const place& at, const char* why) {
  return "cannot make a file in " + (at.shown.empty() ? std::string(".") : at.shown) + ": " + why;
}

}  // namespace

std::string save_refusal(const std::string& path) {
  place at;
  std::string reason;
  if (!walk_path(path, at, reason))
    return reason == link_refused ? reason : cannot_make(at, reason.c_str());
  if (const char* refusal = replace_refusal(at)) return refusal;
  const std::string temp = temp_name(at.name);
  const int fd = create_temp(at, temp);
  if (fd < 0) return cannot_make(at, std::strerror(errno));
  close(fd);
  unlinkat(at.folder.get(), temp.c_str(), 0);
  return "";
}

write_outcome write_file_atomic(const std::string& path, std::span<const unsigned char> bytes) {
  place at;
  std::string reason;
  if (!walk_path(path, at, reason)) return {write_outcome::not_opened, reason};
  if (const char* refusal = replace_refusal(at)) return {write_outcome::not_opened, refusal};
  remove_stale_temps(at);
  const int dir = at.folder.get();
  const std::string temp = temp_name(at.name);
  const int fd = create_temp(at, temp);
  if (fd < 0) return {write_outcome::not_opened, std::strerror(errno)};
  bool ok = give_owner_and_mode(fd, at) && write_all(fd, bytes) && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && renameat(dir, temp.c_str(), dir, at.name.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (ok) return {};
  unlinkat(dir, temp.c_str(), 0);
  return {write_outcome::not_written, std::strerror(err)};
}

int open_to_append(const std::string& path, std::string& reason, int flags) {
  place at;
  if (!walk_path(path, at, reason)) return -1;
  const int fd = openat(at.folder.get(), at.name.c_str(),
                        O_WRONLY | O_APPEND | at.nofollow | O_CLOEXEC | flags, 0666);
  if (fd < 0) reason = std::strerror(errno);
  return fd;
}

}  // namespace os
