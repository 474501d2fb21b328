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

constexpr int most_links = 40;  // as many as the system itself follows
constexpr int folder_flags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

class walker {
 public:
  explicit walker(bool make) : make_(make) {}

  walked_folder result(bool ok) {
    if (!ok && out_.fd >= 0) {
      close(out_.fd);
      out_.fd = -1;
    }
    return std::move(out_);
  }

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
  std::string shown() const { return out_.real.empty() ? "/" : out_.real; }

  bool failed(const std::string& what) {
    out_.error = what + ": " + std::strerror(errno);
    return false;
  }

  // Takes fd as the folder now reached at real, when no other user could change it.
  bool reached(int fd, std::string real) {
    if (out_.fd >= 0) close(out_.fd);
    out_.fd = fd;
    out_.real = std::move(real);
    struct stat st {};
    if (fstat(fd, &st) != 0) return failed(shown());
    out_.fault = change_fault("its folder " + shown(), st, true);
    return out_.fault.empty();
  }

  bool enter_root() {
    const int fd = open("/", folder_flags);
    return fd >= 0 ? reached(fd, "") : failed("/");
  }

  bool enter(const std::string& name) {
    if (name == "..") {
      const int fd = openat(out_.fd, "..", folder_flags);
      return fd >= 0 ? reached(fd, out_.real.substr(0, out_.real.rfind('/'))) : failed(shown());
    }
    const std::string real = out_.real + "/" + name;
    int fd = openat(out_.fd, name.c_str(), folder_flags);
    if (fd < 0 && errno == ENOENT && make_) {
      if (mkdirat(out_.fd, name.c_str(), 0700) != 0 && errno != EEXIST) return failed(real);
      fd = openat(out_.fd, name.c_str(), folder_flags);
    }
    if (fd >= 0) return reached(fd, real);
    struct stat st {};
    if ((errno != ELOOP && errno != ENOTDIR) ||
        fstatat(out_.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode))
      return failed(real);
    return follow(name, real, st.st_uid);
  }

  // Walks on through the link name (at real, of owner) in the folder reached.
  bool follow(const std::string& name, const std::string& real, uid_t owner) {
    if (owner != 0 && owner != geteuid()) {
      out_.fault = "its folder " + real + " is a link that belongs to " + user_name(owner);
      return false;
    }
    errno = ELOOP;
    if (++links_ > most_links) return failed(real);
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlinkat(out_.fd, name.c_str(), target.data(), target.size());
    errno = ENAMETOOLONG;
    if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return failed(real);
    target.resize(static_cast<std::size_t>(n));
    return walk(target);
  }

  bool make_;
  int links_ = 0;
  walked_folder out_;
};

}  // namespace

walked_folder walk_folders(const std::string& path, bool make) {
  walker w(make);
  if (path.empty() || path[0] != '/') {
    walked_folder none;
    none.error = path + ": not an absolute path";
    return none;
  }
  const bool ok = w.walk(path);
  return w.result(ok);
}

}  // namespace os
