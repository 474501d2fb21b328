#include "os/folder_walk.h"

#include <fcntl.h>
#include <linux/limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "os/owner_check.h"

namespace os {

namespace {

constexpr int folder_walk_links = 40;  // as many as the system itself follows
constexpr int folder_walk_flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

class folder_walker {
 public:
  folder_walker(bool make, walked_folder& out) : make_(make), out_(out) {}

  // Walks path on from the folder reached (from / when it is absolute).
  bool walk(const std::string& path) {
    if (path[0] == '/' && !enter_root()) return false;
    for (std::size_t from = 0; from < path.size();) {
      std::size_t to = path.find('/', from);
      if (to == std::string::npos) to = path.size();
      const std::string name = path.substr(from, to - from);
      from = to + 1;
      if (!name.empty() && name != "." && !enter(name)) return false;
    }
    return true;
  }

 private:
  int at() const { return out_.folder.get(); }
  std::string shown() const { return out_.real.empty() ? "/" : out_.real; }

  bool failed(const std::string& what) {
    out_.error = what + ": " + std::strerror(errno);
    return false;
  }

  // Takes fd as the folder now reached at real, when no other user could change it.
  bool reached(int fd, std::string real) {
    out_.folder.reset(fd);
    out_.real = std::move(real);
    struct stat st {};
    if (fstat(fd, &st) != 0) return failed(shown());
    out_.fault = change_fault("its folder " + shown(), st, true);
    return out_.fault.empty();
  }

  bool enter_root() {
    const int fd = open("/", folder_walk_flags);
    return fd >= 0 ? reached(fd, "") : failed("/");
  }

  bool enter(const std::string& name) {
    if (name == "..") {
      const int fd = openat(at(), "..", folder_walk_flags);
      return fd >= 0 ? reached(fd, out_.real.substr(0, out_.real.rfind('/'))) : failed(shown());
    }
    const std::string real = out_.real + "/" + name;
    int fd = openat(at(), name.c_str(), folder_walk_flags);
    if (fd < 0 && errno == ENOENT && make_) {
      if (mkdirat(at(), name.c_str(), 0700) != 0 && errno != EEXIST) return failed(real);
      fd = openat(at(), name.c_str(), folder_walk_flags);
    }
    if (fd >= 0) return reached(fd, real);
    struct stat st {};
    if ((errno != ELOOP && errno != ENOTDIR) ||
        fstatat(at(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
      return failed(real);
    return follow(name, real, st.st_uid);
  }

  // Walks on through the link name (at real, of owner) in the folder reached.
  bool follow(const std::string& name, const std::string& real, uid_t owner) {
    struct stat folder {};
    if (fstat(at(), &folder) != 0) return failed(shown());
    if (const char* refusal = link_refusal(folder, owner)) {
      out_.fault = real + ": " + refusal;
      return false;
    }
    errno = ELOOP;
    if (++links_ > folder_walk_links) return failed(real);
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlinkat(at(), name.c_str(), target.data(), target.size());
    errno = n < 0 ? errno : ENAMETOOLONG;
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return failed(real);
    target.resize(static_cast<std::size_t>(n));
    return walk(target);
  }

  bool make_;
  int links_ = 0;
  walked_folder& out_;
};

}  // namespace

bool walk_folders(const std::string& path, bool make, walked_folder& out) {
  if (path.empty() || path[0] != '/') {
    out.error = path + ": not an absolute path";
    return false;
  }
  folder_walker walker(make, out);
  if (walker.walk(path)) return true;
  out.folder.reset();
  return false;
}

}  // namespace os
