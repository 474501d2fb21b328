// Finding a file or a folder by descriptor, one name at a time, so that nothing
// on the way can be swapped between a check and the use: each folder is opened
// in the one before it with O_PATH|O_DIRECTORY|O_NOFOLLOW, and the file is then
// opened, made or renamed with openat/renameat on the last folder's descriptor.
//
// A symbolic link, as a folder on the way or as the last name, is read and
// walked in its turn (up to 40 of them), but only one that the kernel's
// fs.protected_symlinks rule lets this user follow, whatever that setting is: in
// a folder that is sticky and writable by all (such as /tmp), a link of the
// user's own or of the folder's owner. Another is refused with link_refused and
// errno EACCES, so no other user can point a read or a write at a file of their
// choosing.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "os/io.h"

namespace os {

inline constexpr char link_refused[] = "another user's link in a shared sticky folder";

// Why a link that uid owns, in the folder that folder describes, is not
// followed: link_refused, or null when it is.
const char* link_refusal(const struct stat& folder, uid_t owner);

// A name in a folder held open: where a path leads.
struct place {
  fd_handle folder;   // O_PATH descriptor of the folder
  std::string name;   // one name in it ("." when the path ends in a folder)
  std::string shown;  // the folder as a path, with its slash ("" for the current one)
  // What opening name adds: O_NOFOLLOW, or 0 for a link of /proc to a file that a
  // process holds open (/dev/stdin, /dev/fd/N), which only the kernel can follow.
  int nofollow = O_NOFOLLOW;
};

// Walks path to its last name (relative paths from the current folder); a last
// name that is a link is followed too, to the name its chain ends in, even one
// naming no file yet, so that the links stay and the file they name is used
// (but a link of /proc is left to the kernel).
// False with the reason (link_refused or the system's) and errno; at.shown names
// the folder the walk was opening.
bool walk_path(const std::string& path, place& at, std::string& reason);

// Opens the file path leads to (following links by the rule) for reading, with
// flags added to O_RDONLY|O_NOFOLLOW|O_CLOEXEC: the descriptor, or -1 with the
// reason and errno.
int open_to_read(const std::string& path, std::string& reason, int flags = 0);

// What a walk of folders does at each folder it reaches, beside following links.
struct folder_policy {
  bool make = false;  // a missing folder is made, mode 0700
  // Run on each folder reached, with its fstat and its path without links ("/"
  // for the root): a text stops the walk, as its fault.
  std::string (*check)(const struct stat& folder, const std::string& real) = nullptr;
};

struct walked_folder {
  fd_handle folder;   // an O_PATH descriptor of the folder reached
  std::string real;   // its path without links ("" for /)
  std::string fault;  // the check's text, or the link refused ("/tmp/x: " link_refused)
  std::string error;  // why the walk could not go on otherwise ("/srv/x: Permission denied")
};

// Walks the absolute path to the folder it names by policy: true there; false
// with fault or error saying why. With a check that no other user could change a
// folder on the way (os/owner_check.h's folder_fault), out.real leads to the same
// folder for as long as the program runs.
bool walk_folders(const std::string& path, const folder_policy& policy, walked_folder& out);

}  // namespace os
