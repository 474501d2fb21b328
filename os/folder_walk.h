// A folder reached one name at a time, so that no other user can choose where the
// path leads: each folder is opened in the one before it with O_NOFOLLOW and
// O_DIRECTORY, and must be one that no user but root and this one could change
// (os/owner_check.h) before anything in it is looked at or made. A link on the way
// is followed only by the link rule of os/path_walk.h (in a shared sticky folder
// only a link of this user's or of the folder's owner).
//
// The path without links that the walk ends at leads to the same folder for as
// long as the program runs, since no other user could change a folder on it.
#pragma once

#include <string>

#include "os/path_walk.h"

namespace os {

struct walked_folder {
  fd_handle folder;   // an O_PATH descriptor of the folder reached
  std::string real;   // its path without links ("" for /)
  std::string fault;  // why another user could change the way to it ("its folder /srv belongs
                      // to nobody"); empty when none could
  std::string error;  // why the walk could not go on otherwise ("/srv/x: Permission denied")
};

// Walks the absolute path; with make, a folder missing on the way is made 0700.
// True at the folder; false with fault or error saying why.
bool walk_folders(const std::string& path, bool make, walked_folder& out);

}  // namespace os
