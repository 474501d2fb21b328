#include "os/private_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "os/io.h"
#include "os/owner_check.h"

namespace os {
namespace {

constexpr char lock_name[] = "lock";
// The lock is made under this name and renamed to lock_name once held, so a
// folder with a lock_name that is free is always one whose process is gone.
constexpr char new_lock_name[] = ".lock";

const int create_flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// Whether a folder made in base stays ours: base belongs to root or this user
// and no one else may write it, or it is sticky, so that no one else can rename
// the folder away and put another in its place. A root run that kept a user's
// $XDG_RUNTIME_DIR does not use it.
bool safe_base(const std::string& base) {
  struct stat st {};
  return stat(base.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         change_fault(base, st, true).empty();
}

// The folders to make the private folder in, in order of preference.
std::vector<std::string> bases() {
  std::vector<std::string> found;
  for (const char* var : {"XDG_RUNTIME_DIR", "TMPDIR"})
    if (const char* v = std::getenv(var); v && v[0] == '/' && safe_base(v)) found.emplace_back(v);
  found.emplace_back("/tmp");
  return found;
}

// Whether name is PREFIX. followed by the six characters mkdtemp puts there.
bool is_folder_name(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + 7 && name.compare(0, prefix.size(), prefix) == 0 &&
         name[prefix.size()] == '.';
}

// Calls fn with the name and lstat of every entry of the folder open at dir whose
// name wanted takes: only those are looked at, so that a sweep of a crowded /tmp
// costs a read of its names, not a stat of each.
template <typename Wanted, typename Fn>
void for_each_entry(int dir, Wanted wanted, Fn fn) {
  for_each_name(dir, [&](const char* name) {
    struct stat st {};
    if (wanted(name) && fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0) fn(name, st);
  });
}

// Unlinks every entry of the folder at dir that is no folder: a link goes, never
// what it names.
void empty_folder(int dir) {
  for_each_entry(
      dir, [](const char*) { return true; },
      [dir](const char* name, const struct stat& st) {
        if (!S_ISDIR(st.st_mode)) unlinkat(dir, name, 0);
      });
}

// Removes the folder name in base when this user owns it and its lock is free.
void sweep_one(int base, const char* name) {
  const fd_handle dir(openat(base, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (dir.get() < 0) return;
  const fd_handle lock(
      openat(dir.get(), lock_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  struct stat lock_st {};
  if (fstat(dir.get(), &st) == 0 && st.st_uid == geteuid() && lock.get() >= 0 &&
      fstat(lock.get(), &lock_st) == 0 && S_ISREG(lock_st.st_mode) &&
      flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
    empty_folder(dir.get());
    unlinkat(base, name, AT_REMOVEDIR);
  }
}

// Removes the user's own PREFIX.* folders in base whose lock is free.
void sweep_private_folders(const std::string& base, const std::string& prefix) {
  const fd_handle fd(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return;
  for_each_entry(
      fd.get(), [&prefix](const char* name) { return is_folder_name(name, prefix); },
      [&fd](const char* name, const struct stat& st) {
        if (S_ISDIR(st.st_mode) && st.st_uid == geteuid()) sweep_one(fd.get(), name);
      });
}

}  // namespace

bool private_folder::make() {
  if (!path_.empty() && pid_ == getpid()) return true;
  if (!path_.empty()) {  // the parent's folder, inherited by fork: not ours to touch
    if (lock_fd_ >= 0) close(lock_fd_);
    lock_fd_ = -1;
    path_.clear();
    made_.clear();
  }
  sweep();
  int err = ENOENT;
  for (const std::string& base : bases()) {
    std::string pattern = base + "/" + prefix_ + ".XXXXXX";
    if (!mkdtemp(pattern.data())) {
      err = errno;
      continue;
    }
    const std::string held = pattern + "/" + new_lock_name;
    const int lock = open(held.c_str(), create_flags, 0600);
    if (lock >= 0 && flock(lock, LOCK_EX) == 0 &&
        rename(held.c_str(), (pattern + "/" + lock_name).c_str()) == 0) {
      path_ = pattern;
      pid_ = getpid();
      lock_fd_ = lock;
      return true;
    }
    err = errno;
    if (lock >= 0) close(lock);
    unlink(held.c_str());
    rmdir(pattern.c_str());
  }
  errno = err;
  return false;
}

int private_folder::create(const std::string& name) {
  if (!make()) return -1;
  const std::string file = path_ + "/" + name;
  const bool again = std::find(made_.begin(), made_.end(), name) != made_.end();
  if (again) unlink(file.c_str());
  const int fd = open(file.c_str(), create_flags, 0600);
  if (fd >= 0 && !again) made_.push_back(name);
  return fd;
}

void private_folder::discard(const std::string& name) {
  const auto made = std::find(made_.begin(), made_.end(), name);
  if (made == made_.end() || pid_ != getpid()) return;
  unlink((path_ + "/" + name).c_str());
  made_.erase(made);
}

void private_folder::sweep() const {
  for (const std::string& base : bases()) sweep_private_folders(base, prefix_);
}

std::string private_folder::path() const { return pid_ == getpid() ? path_ : std::string(); }

void private_folder::remove() {
  if (path_.empty() || pid_ != getpid()) return;
  for (const std::string& name : made_) unlink((path_ + "/" + name).c_str());
  unlink((path_ + "/" + lock_name).c_str());
  rmdir(path_.c_str());
  close(lock_fd_);
  lock_fd_ = -1;
  path_.clear();
  made_.clear();
}

private_folder& scratch_folder() {
  static auto* folder = new private_folder("radioprog-logs");
  return *folder;
}

}  // namespace os
