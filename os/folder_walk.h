// A folder reached one name at a time, so that no other user can choose where the
// path leads: each folder is opened in the one before it with O_NOFOLLOW and
// O_DIRECTORY, and must be one that no user but root and this one could change
// (os/owner_check.h) before anything in it is looked at or made. A link on the way
// is followed only when it belongs to root or this user (it sits in a folder no
// one else could change, or in a sticky one where no one else could replace it).
//
// The path without links that the walk ends at leads to the same folder for as
// long as the program runs, since no other user could change a folder on it.
#pragma once

#include <string>

namespace os {

struct walked_folder {
  int fd = -1;        // an O_PATH descriptor of the folder, for the caller to close
  std::string real;   // its path without links
  std::string fault;  // why another user could change the way to it ("its folder /srv belongs
                      // to nobody"); empty when none could
  std::string error;  // why the walk could not go on otherwise ("/srv/x: Permission denied")
};

// Walks the absolute path; with make, a folder missing on the way is made 0700.
// On failure fd is -1 and fault or error says why.
walked_folder walk_folders(const std::string& path, bool make);

}  // namespace os
