// Replacing a file so that a failure never damages what was there: the bytes go to
// a temporary file in the same folder, which is synced and renamed over the name
// only when complete. The new file keeps the owner and group of the file it
// replaces where the process may give them (so root saving over a user's file
// leaves it the user's), and its mode (or gets what a new file would); a name
// that is not a regular file is refused. Failures carry the system's reason.
//
// A symbolic link keeps pointing at the file that now holds the bytes (also one
// that names no file yet). The path is walked by descriptor (os/path_walk.h):
// links on the way are followed only by the kernel's fs.protected_symlinks rule,
// whatever that setting is, and the temporary file is made and renamed in the
// folder held open, so no other user can point a save at a file of their
// choosing, nor swap a folder for a link while it runs.
//
// The temporary file of a save of NAME is ".NAME.rp-save.PID", PID the writing
// process. A save that is killed leaves it behind (NAME itself stays whole); the
// next save of NAME removes those whose process is gone.
#pragma once

#include <fcntl.h>

#include <span>
#include <string>

namespace os {

struct write_outcome {
  enum stage { done, not_opened, not_written };
  stage at = done;
  std::string cause;  // the system's reason when at is not done
  explicit operator bool() const { return at == done; }
};

write_outcome write_file_atomic(const std::string& path, std::span<const unsigned char> bytes);

// Why write_file_atomic would refuse path now, or "" when it would go ahead: a
// name that exists must be a regular file this user may write, and the folder must
// take a new file (the temporary file is created and removed again). Nothing at
// path changes. For a check before work whose result is to be saved there.
std::string save_refusal(const std::string& path);

// Opens path for appending through symbolic links by the same rule: the
// descriptor, or -1 with the reason. flags are added to the open's own (O_CREAT
// creates a missing file with mode 0666 less the umask; O_NONBLOCK and O_NOCTTY
// suit a device).
int open_to_append(const std::string& path, std::string& reason, int flags = O_CREAT);

}  // namespace os
