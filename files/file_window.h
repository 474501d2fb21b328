// The file selection window behind the four Disk-menu entries: asks for a file
// name, lists the files a '*' pattern matches, checks the name, adds ".dat" when
// its last part has no dot, asks before overwriting, then writes or reads the data file.
//
// The name is used exactly as typed (no shell, no expansion), turned from the
// screen's character set into UTF-8 for the file system, and the names listed
// come back in the screen's; a name the screen cannot show is left out of the
// listing, with a note. The name typed last is offered again on the next call
// with the same entry. A name "exists" when it is a regular file.
#pragma once

#include <cstdint>
#include <string>

#include "data/records.h"

// The name or pattern typed in the window, in the screen's character set: the
// caller keeps it for the whole run, so that the name typed last is offered again.
struct file_entry {
  static constexpr int length = 45;
  char typed[length + 1] = {};
};

// code save_data_code saves the data set's screen copies; the load codes load a
// network, fleet and network, or everything into it (files/datafile.h). Returns
// true when a file was written or read, its name (UTF-8, as used) then in file
// when given; false when the user left with ESC or an empty name, or the windows
// could not be created.
bool file_handler(data_set& set, int code, file_entry& entry, std::string* file = nullptr);

// 1 when name holds none of the characters a file name may not have (space and
// ! ( ) * + , ; < = > ? [ ] ` ' { | } ~), else 0.
int16_t check_file_name(const char* name);

// 1 when the last part of name (after its last '/') holds a '.', else 0: the
// dots of the folders before it do not count.
int16_t find_extension(const char* name);
