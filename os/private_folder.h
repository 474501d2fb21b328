// A folder of one process's own for the scratch files no other user may touch.
//
// It is made at the first file asked for, with mkdtemp as PREFIX.XXXXXX under
// $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp (the first where one can be made,
// of those owned by root or this user that no one else may write unless they
// are sticky), mode 0700. It holds a file "lock" that is flock'ed for the life of the process,
// so that a later process can tell a folder left by one that was killed: before
// making its own, it removes every PREFIX.* folder there that this user owns and
// whose lock is free, unlinking what is in it without following links. The files
// are created by path with O_CREAT|O_EXCL|O_NOFOLLOW, mode 0600.
//
// remove() takes away the files this object made and the folder; a child process
// made by fork starts a folder of its own and never removes its parent's.
//
// scratch_folder() is the one folder of the program's own scratch files: the
// message logs, the listing being printed and the DOS shell's start file.
#pragma once

#include <string>
#include <vector>

namespace os {

class private_folder {
 public:
  explicit private_folder(std::string prefix) : prefix_(std::move(prefix)) {}
  ~private_folder() { remove(); }
  private_folder(const private_folder&) = delete;
  private_folder& operator=(const private_folder&) = delete;

  // Creates the file name in the folder, making the folder first when needed; a
  // file of that name made before by this object is replaced by an empty one.
  // The descriptor (read and write, close-on-exec), or -1 with errno.
  int create(const std::string& name);

  // Removes the file name made before by this object.
  void discard(const std::string& name);

  // The folder's path; empty while none is made.
  std::string path() const;

  // Removes the files made, the lock and the folder.
  void remove();

  // Removes the folders of this prefix that processes now gone left behind, in
  // every place this object may make one (also done before it makes its own).
  void sweep() const;

 private:
  bool make();

  std::string prefix_;
  std::string path_;
  int pid_ = 0;  // the process that made path_
  int lock_fd_ = -1;
  std::vector<std::string> made_;
};

// PREFIX radioprog-logs. Never destroyed: an exit handler may still remove it.
private_folder& scratch_folder();

}  // namespace os
