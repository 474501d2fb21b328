#include "os/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "os/io.h"

namespace os {
namespace {

// As many links as the system itself follows.
constexpr int max_links = 40;

// The folder part of path with its slash ("" for a name in the current folder).
std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Temporary files are named for their target and the process writing them:
// ".NAME.rp-save.PID" beside NAME, hidden from listings.
constexpr char temp_mark[] = ".rp-save.";

std::string temp_prefix(const std::string& target) {
  const std::string folder = folder_of(target);
  return folder + "." + target.substr(folder.size()) + temp_mark;
}

// Removes the temporary files of earlier saves of target whose process is gone
// (an interrupted save never damaged the target, only left these behind).
void remove_stale_temps(const std::string& target) {
  const std::string prefix = temp_prefix(target);
  const std::string folder = folder_of(target);
  const std::string start = prefix.substr(folder.size());
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() <= start.size() || name.compare(0, start.size(), start) != 0) continue;
    const std::string digits = name.substr(start.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH) unlink((folder + name).c_str());
  }
  closedir(dir);
}

// Creates this process's temporary file for target; one left by an earlier
// process of the same number is replaced.
int create_temp(const std::string& temp) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
  int fd = open(temp.c_str(), flags, 0600);
  if (fd < 0 && errno == EEXIST && unlink(temp.c_str()) == 0) fd = open(temp.c_str(), flags, 0600);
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
bool give_owner_and_mode(int fd, const std::string& path) {
  struct stat st {};
  mode_t mode;
  if (stat(path.c_str(), &st) == 0) {
    give_owner(fd, st);
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  return fchmod(fd, mode) == 0;
}

// Why the symbolic link at link (its lstat st) is not followed, or null when it
// is: the kernel's fs.protected_symlinks rule, applied whatever that setting is.
// In a folder that is sticky and writable by all (such as /tmp) a link is
// followed only by its owner, or when it has the folder's owner.
const char* follow_refusal(const std::string& link, const struct stat& st) {
  const std::string folder = folder_of(link);
  struct stat dir {};
  if (stat(folder.empty() ? "." : folder.c_str(), &dir) != 0) return std::strerror(errno);
  const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  if (!shared || st.st_uid == geteuid() || st.st_uid == dir.st_uid) return nullptr;
  return "another user's link in a shared sticky folder";
}

// Why a link on the way to path, one of its folders or its last name, is not
// followed, or null when none is refused.
const char* path_refusal(const std::string& path) {
  for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    struct stat st {};
    if (lstat(part.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
      if (const char* refusal = follow_refusal(part, st)) return refusal;
    if (at == std::string::npos) return nullptr;
  }
}

// The file a save of path replaces: the file a chain of symbolic links ends in,
// even one that does not exist yet, so that the links stay and the file they
// name gets the data; else path itself. Null with why a link is not followed.
const char* save_target(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops < max_links; ++hops) {
    if (const char* refusal = path_refusal(target)) return refusal;
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return nullptr;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = readlink(target.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) return nullptr;
    link.resize(static_cast<size_t>(n));
    target = link[0] == '/' ? link : folder_of(target) + link;
  }
  return nullptr;  // a loop of links: opening it reports that
}

// Why the file at target may not be replaced, or null when it may: an existing
// name must be a regular file that this user may open for writing. The test
// opens it without truncating, so the file is not changed.
const char* replace_refusal(const std::string& target) {
  struct stat st {};
  if (stat(target.c_str(), &st) != 0)  // a new name: creating it reports any fault
    return errno == ENOENT ? nullptr : std::strerror(errno);
  if (!S_ISREG(st.st_mode))
    return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
  const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  return nullptr;
}

}  // namespace

std::string save_refusal(const std::string& path) {
  std::string target;
  if (const char* refusal = save_target(path, target)) return refusal;
  if (const char* refusal = replace_refusal(target)) return refusal;
  const std::string temp = temp_prefix(target) + std::to_string(getpid());
  const int fd = create_temp(temp);
  if (fd < 0) {
    const std::string folder = folder_of(target);
    return "cannot make a file in " + (folder.empty() ? std::string(".") : folder) + ": " +
           std::strerror(errno);
  }
  close(fd);
  unlink(temp.c_str());
  return "";
}

write_outcome write_file_atomic(const std::string& path, std::span<const unsigned char> bytes) {
  std::string target;
  if (const char* refusal = save_target(path, target)) return {write_outcome::not_opened, refusal};
  if (const char* refusal = replace_refusal(target)) return {write_outcome::not_opened, refusal};
  remove_stale_temps(target);
  const std::string temp = temp_prefix(target) + std::to_string(getpid());
  const int fd = create_temp(temp);
  if (fd < 0) return {write_outcome::not_opened, std::strerror(errno)};
  bool ok = give_owner_and_mode(fd, target) && write_all(fd, bytes) && fsync(fd) == 0;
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

int open_to_append(const std::string& path, std::string& reason, int flags) {
  std::string target;
  if (const char* refusal = save_target(path, target)) {
    reason = refusal;
    errno = EACCES;
    return -1;
  }
  const int fd = open(target.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | flags, 0666);
  if (fd < 0) reason = std::strerror(errno);
  return fd;
}

}  // namespace os
