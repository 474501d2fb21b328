// Data files: one complete data set behind a short header, little-endian, no gaps:
//
//   offset  size  content
//      0      2   program version, major part (the program's own: 2.07)
//      2      2   program version, minor part
//      4     30   key text "Trunked Radio Data File", zero-filled
//     34    439   unit     473   82  fleet     555  948  netwk
//   1503     80   unit2   1583   48  netwk2    (1631 bytes in all)
//
// Older files end after netwk (1503 bytes) or after unit2 (1583 bytes); the
// records they lack load with their default values. Bytes after 1631 are ignored.
//
// file_write and file_read show their own progress and error messages on the
// status line and return 1 or 0; the caller shows the success message.
// load_data_file is file_read without the screen. Paths are file system names
// (UTF-8); messages show them in the screen's character set.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "data/records.h"

constexpr std::size_t data_file_size = 1631;

// Writes the screen copies of the data set's five records to path. The file is written
// under a temporary name in the same folder and renamed over path only when
// complete, so a failed write leaves any earlier file untouched. An existing
// path must be a regular file this user may write; a symbolic link is written
// through to the file it names. Whether it was written; why not is told on the
// status line.
bool file_write(const data_set& set, const std::string& path);

// The Disk-menu codes: one saves the screen data, the others load a file and take
// over the records they name.
constexpr int save_data_code = 101;
constexpr int load_network_code = 102;  // netwk and netwk2
constexpr int load_fleet_code = 103;    // fleet, netwk and netwk2
constexpr int load_all_records = 104;   // all five

// Loads the file at path into the data set's radio copies, then takes records over
// into its screen copies by Disk-menu load code. No screen copy changes unless it
// returns true.
bool file_read(data_set& set, const std::string& path, int code);

// The file image of the data set's screen copies, or of its radio copies.
std::array<uint8_t, data_file_size> build_data_file(const data_set& set, copy which = copy::screen);

enum class file_check { loaded, short_file, not_radio_data };
struct file_contents {
  file_check check;
  bool has_version;  // the image holds the 4 bytes of the version, now in version
  uint16_t version[2];
  bool other_version;  // the header is whole and version differs from the program's (2.07)
  bool has_unit2, has_netwk2;
};
// Parses a file image. When check is loaded it has written unit, fleet and netwk
// and any whole unit2 and netwk2 into the data set's radio copies, which the
// caller fills with the default data set first; otherwise it has written nothing.
file_contents parse_data_file(data_set& set, std::span<const uint8_t> bytes);

// Loads a data file into a data set as file_read does, without a word on the
// screen: path must be a regular file; the radio copies get the default data set,
// then what the file holds, and a whole radio data file is taken over into the
// screen copies by code. The outcome's contents have the file's version when it
// has one. The screen copies change only when the outcome is loaded.
struct load_outcome {
  enum stage {
    loaded,
    not_opened,      // cause says why
    not_read,        // cause says why when the system told
    not_radio_data,  // the key text is not the system's
    not_whole,       // too short for a data file, or a code that names no load
  };
  stage at = loaded;
  std::string cause;
  file_contents contents{};  // what the parse found, once the file was read
};
load_outcome load_data_file(data_set& set, const std::string& path, int code);
// The same from a descriptor open for reading, such as standard input; it reads
// at most one data file's bytes and leaves fd open.
load_outcome load_data_from(data_set& set, int fd, int code);
// The same for a file image already read: never not_opened.
load_outcome load_data_image(data_set& set, std::span<const uint8_t> bytes, int code);
