#include "os/owner_check.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace os {

std::string user_name(uid_t uid) {
  passwd entry{}, *found = nullptr;
  char buffer[1024];
  if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return "uid " + std::to_string(uid);
}

std::string change_fault(const std::string& what, const struct stat& st, bool folder) {
  if (st.st_uid != 0 && st.st_uid != geteuid()) return what + " belongs to " + user_name(st.st_uid);
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(folder && (st.st_mode & S_ISVTX)))
    return what + " may be written by group or others";
  return {};
}

std::string folder_fault(const struct stat& st, const std::string& real) {
  return change_fault("its folder " + real, st, true);
}

std::string folders_fault(std::string real) {
  for (;;) {
    struct stat up {};
    if (lstat(real.c_str(), &up) != 0) return std::strerror(errno);
    if (std::string why = folder_fault(up, real); !why.empty()) return why;
    if (real == "/" || real.empty()) return {};
    real.erase(std::max<size_t>(real.rfind('/'), 1));
  }
}

}  // namespace os
