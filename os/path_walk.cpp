#include "os/path_walk.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {
namespace {

// As many links as the system itself follows.
constexpr int most_links = 40;

// A folder on the way: opened only to walk on from, never through a link.
constexpr int walk_flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// One walk: the links it has followed, and why it stopped.
struct walk {
  int links = 0;
  std::string reason;

  bool fail(int err, const char* why = nullptr) {
    reason = why ? why : std::strerror(err);
    errno = err;
    return false;
  }

  // The target of the link name (its lstat st) in the folder at dir, when the
  // rule lets it be followed.
  bool read_link(int dir, const std::string& name, const struct stat& st, std::string& target) {
    struct stat folder {};
    if (fstat(dir, &folder) != 0) return fail(errno);
    if (const char* refusal = link_refusal(folder, st.st_uid)) return fail(EACCES, refusal);
    if (++links > most_links) return fail(ELOOP);
    target.assign(PATH_MAX, '\0');
    const ssize_t n = readlinkat(dir, name.c_str(), target.data(), target.size());
    if (n < 0) return fail(errno);
    if (static_cast<size_t>(n) >= target.size()) return fail(ENAMETOOLONG);
    target.resize(static_cast<size_t>(n));
    return true;
  }

  // Opens the folder name in the folder at dir into next, through a link by the rule.
  bool enter(int dir, const std::string& name, fd_handle& next) {
    next.reset(openat(dir, name.c_str(), walk_flags));
    if (next.get() >= 0) return true;
    const int err = errno;
    struct stat st {};
    if ((err != ENOTDIR && err != ELOOP) ||
        fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
      return fail(err);
    std::string target;
    return read_link(dir, name, st, target) && open_folder(dir, target, next);
  }

  // Opens the folder path names (relative ones from the folder at dir) into out.
  bool open_folder(int dir, const std::string& path, fd_handle& out) {
    const bool absolute = !path.empty() && path[0] == '/';
    fd_handle at(openat(absolute ? AT_FDCWD : dir, absolute ? "/" : ".", walk_flags));
    if (at.get() < 0) return fail(errno);
    for (size_t from = 0; from < path.size();) {
      const size_t slash = path.find('/', from);
      const size_t to = slash == std::string::npos ? path.size() : slash;
      const std::string name = path.substr(from, to - from);
      from = to + 1;
      if (name.empty() || name == ".") continue;
      fd_handle next;
      if (!enter(at.get(), name, next)) return false;
      at = std::move(next);
    }
    out = std::move(at);
    return true;
  }
};

}  // namespace

void fd_handle::reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

const char* link_refusal(const struct stat& folder, uid_t owner) {
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  if (!shared || owner == geteuid() || owner == folder.st_uid) return nullptr;
  return link_refused;
}

bool walk_path(const std::string& path, place& at, std::string& reason) {
  walk w;
  if (path.empty()) {
    w.fail(ENOENT);
    reason = w.reason;
    return false;
  }
  std::string target = path;
  int from = AT_FDCWD;
  for (;;) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    at.shown = target[0] == '/' || from == AT_FDCWD ? folder : at.shown + folder;
    fd_handle dir;
    if (!w.open_folder(from, folder, dir)) {
      reason = w.reason;
      return false;
    }
    at.folder = std::move(dir);
    at.name = target.size() > folder.size() ? target.substr(folder.size()) : ".";
    from = at.folder.get();
    struct stat st {};
    if (fstatat(from, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
      return true;
    struct statfs on {};
    if (fstatfs(from, &on) == 0 && on.f_type == PROC_SUPER_MAGIC) {
      at.nofollow = 0;
      return true;
    }
    if (!w.read_link(from, at.name, st, target)) {
      reason = w.reason;
      return false;
    }
  }
}

int open_to_read(const std::string& path, std::string& reason, int flags) {
  place at;
  if (!walk_path(path, at, reason)) return -1;
  const int fd =
      openat(at.folder.get(), at.name.c_str(), O_RDONLY | at.nofollow | O_CLOEXEC | flags);
  if (fd < 0) reason = std::strerror(errno);
  return fd;
}

}  // namespace os
