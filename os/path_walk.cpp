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

// One walk: the folder it has reached, the links it has followed, and why it stopped.
class walker {
 public:
  explicit walker(const folder_policy& policy = {}) : policy_(policy) {}

  fd_handle folder;    // the folder reached; none before the walk starts
  std::string real;    // its path without links ("" for /; read only of walks from /)
  std::string fault;   // the policy's check's text, when that stopped the walk
  std::string reason;  // else why it stopped: link_refused or the system's (also in errno)
  std::string where;   // and the path without links it stopped at

  // Walks path on from the folder reached: from / when it is absolute, from the
  // current folder when none is reached yet.
  bool walk(const std::string& path) {
    const bool absolute = !path.empty() && path[0] == '/';
    const bool begun = absolute ? start("/", "") : folder.get() >= 0 || start(".", ".");
    if (!begun) return false;
    for (size_t from = 0; from < path.size();) {
      const size_t slash = path.find('/', from);
      const size_t to = slash == std::string::npos ? path.size() : slash;
      const std::string name = path.substr(from, to - from);
      from = to + 1;
      if (!name.empty() && name != "." && !enter(name)) return false;
    }
    return true;
  }

  // The target of the link name (its lstat st) in the folder reached, when the
  // rule lets it be followed.
  bool read_link(const std::string& name, const struct stat& st, std::string& target) {
    const std::string named = real + "/" + name;
    struct stat dir {};
    if (fstat(folder.get(), &dir) != 0) return fail(errno, shown());
    if (const char* refusal = link_refusal(dir, st.st_uid)) return fail(EACCES, named, refusal);
    if (++links_ > most_links) return fail(ELOOP, named);
    target.assign(PATH_MAX, '\0');
    const ssize_t n = readlinkat(folder.get(), name.c_str(), target.data(), target.size());
    if (n < 0) return fail(errno, named);
    if (static_cast<size_t>(n) >= target.size()) return fail(ENAMETOOLONG, named);
    target.resize(static_cast<size_t>(n));
    return true;
  }

 private:
  std::string shown() const { return real.empty() ? "/" : real; }

  bool fail(int err, const std::string& at, const char* why = nullptr) {
    reason = why ? why : std::strerror(err);
    where = at;
    errno = err;
    return false;
  }

  // Takes fd as the folder reached, at path, when the policy's check lets it.
  bool reach(int fd, std::string path) {
    folder.reset(fd);
    real = std::move(path);
    if (!policy_.check) return true;
    struct stat st {};
    if (fstat(fd, &st) != 0) return fail(errno, shown());
    fault = policy_.check(st, shown());
    return fault.empty();
  }

  // Starts the walk at the folder from names, whose path without links is path.
  bool start(const char* from, std::string path) {
    const int fd = open(from, walk_flags);
    return fd >= 0 ? reach(fd, std::move(path)) : fail(errno, from);
  }

  // Opens the folder name in the folder reached, made when missing by the policy,
  // or walks on through it by the rule when it is a link.
  bool enter(const std::string& name) {
    const bool up = name == "..";
    const std::string next = up ? real.substr(0, real.rfind('/')) : real + "/" + name;
    int fd = openat(folder.get(), name.c_str(), walk_flags);
    if (fd < 0 && errno == ENOENT && policy_.make && !up) {
      if (mkdirat(folder.get(), name.c_str(), 0700) != 0 && errno != EEXIST)
        return fail(errno, next);
      fd = openat(folder.get(), name.c_str(), walk_flags);
    }
    if (fd >= 0) return reach(fd, next);
    const int err = errno;
    if (up) return fail(err, shown());
    struct stat st {};
    if ((err != ENOTDIR && err != ELOOP) ||
        fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
      return fail(err, next);
    std::string target;
    return read_link(name, st, target) && walk(target);
  }

  const folder_policy policy_;
  int links_ = 0;
};

}  // namespace

const char* link_refusal(const struct stat& folder, uid_t owner) {
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  if (!shared || owner == geteuid() || owner == folder.st_uid) return nullptr;
  return link_refused;
}

bool walk_path(const std::string& path, place& at, std::string& reason) {
  if (path.empty()) {
    reason = std::strerror(ENOENT);
    errno = ENOENT;
    return false;
  }
  walker w;
  std::string target = path;
  for (bool first = true;; first = false) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    at.shown = target[0] == '/' || first ? folder : at.shown + folder;
    if (!w.walk(folder)) {
      reason = w.reason;
      return false;
    }
    at.name = target.size() > folder.size() ? target.substr(folder.size()) : ".";
    const int dir = w.folder.get();
    struct stat st {};
    if (fstatat(dir, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) break;
    struct statfs on {};
    if (fstatfs(dir, &on) == 0 && on.f_type == PROC_SUPER_MAGIC) {
      at.nofollow = 0;
      break;
    }
    if (!w.read_link(at.name, st, target)) {
      reason = w.reason;
      return false;
    }
  }
  at.folder = std::move(w.folder);
  return true;
}

int open_to_read(const std::string& path, std::string& reason, int flags) {
  place at;
  if (!walk_path(path, at, reason)) return -1;
  const int fd =
      openat(at.folder.get(), at.name.c_str(), O_RDONLY | at.nofollow | O_CLOEXEC | flags);
  if (fd < 0) reason = std::strerror(errno);
  return fd;
}

bool walk_folders(const std::string& path, const folder_policy& policy, walked_folder& out) {
  if (path.empty() || path[0] != '/') {
    out.error = path + ": not an absolute path";
    return false;
  }
  walker w(policy);
  const bool walked = w.walk(path);
  out.real = std::move(w.real);
  if (walked) {
    out.folder = std::move(w.folder);
  } else if (!w.fault.empty()) {
    out.fault = std::move(w.fault);
  } else if (w.reason == link_refused) {
    out.fault = w.where + ": " + w.reason;
  } else {
    out.error = w.where + ": " + w.reason;
  }
  return walked;
}

}  // namespace os
