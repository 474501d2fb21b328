// Whether a user other than root and this one (the effective user) could change
// a file or a folder, as ssh judges its own files: each must belong to root or this
// user and be writable by no group or others, a folder unless it is sticky (as
// /tmp is). The faults are short texts for a message, naming what is at fault.
#pragma once

#include <sys/stat.h>

#include <string>

namespace os {

// A user in a message: the name, else "uid N".
std::string user_name(uid_t uid);

// Why another user could change what st describes, named what ("it", "its folder
// /srv"): empty when none can.
std::string change_fault(const std::string& what, const struct stat& st, bool folder);

// Why another user could change the folder st describes, at real: the
// change_fault of "its folder REAL". A check for walk_folders (os/path_walk.h).
std::string folder_fault(const struct stat& st, const std::string& real);

// Why another user could change the folder real (a path without links, such as
// realpath gives) or any folder above it: empty when none can, else the fault of
// the first such folder ("its folder /srv may be written by group or others").
std::string folders_fault(std::string real);

}  // namespace os
