// Tests of what another local user can do: commands run as the user nobody
// (through setpriv) in a sticky world-writable folder such as /tmp. They need
// root; without it the test is skipped.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace test {

#define SKIP_UNLESS_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to act as another user"

// The uid and gid of nobody on Debian.
inline constexpr uid_t nobody_uid = 65534;
inline constexpr gid_t nobody_gid = 65534;

// Runs command with /bin/sh as nobody: its exit status.
inline int as_nobody(const std::string& command) {
  const std::string line =
      "setpriv --reuid=nobody --regid=nogroup --clear-groups sh -c '" + command + "'";
  const int status = std::system(line.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes the folder "shared" in the current folder, mode 1777 as /tmp, and lets
// other users reach it: its absolute path.
inline std::string sticky_folder() {
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd) || chmod(cwd, 0755) != 0 || mkdir("shared", 0777) != 0 ||
      chmod("shared", 01777) != 0)
    std::abort();
  return std::string(cwd) + "/shared";
}

// Folders a $TMPDIR kept from another user's session may name, where the
// program must make none of its files: one that does not exist and, as root,
// "nobodys" in the current folder, made here and owned by nobody. Their paths;
// XDG_RUNTIME_DIR is unset, so that $TMPDIR would come next.
inline std::vector<std::string> unsafe_tmpdirs() {
  std::vector<std::string> tmpdirs = {"no-such-dir"};
  unsetenv("XDG_RUNTIME_DIR");
  if (mkdir("nobodys", 0755) != 0) std::abort();
  if (geteuid() != 0) return tmpdirs;
  if (chown("nobodys", nobody_uid, nobody_gid) != 0) std::abort();
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) std::abort();
  tmpdirs.push_back(std::string(cwd) + "/nobodys");
  return tmpdirs;
}

}  // namespace test
