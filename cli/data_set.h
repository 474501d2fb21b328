// Data files for the commands: a file loads whole into the screen copies of the
// command's data set, or one line on standard error says why it cannot.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/records.h"

namespace cli {

// The version of the JSON form of a data set that show --json writes and import
// reads.
constexpr int json_format = 1;

// Loads the data file at path into the screen copies of all five records of set,
// as the Disk menu's load of everything does in the data set the screen program
// starts with: set is made the default data set first, so that what an older
// file lacks keeps its default values; a file from another program version loads
// with a warning. False, after the message, when the file cannot be opened or
// read, or holds no whole radio data set.
// The path "-" is standard input, named so in the messages.
bool load_data_set(data_set& set, const std::string& path);

// Whether a path given on the command line stands for standard input or output.
inline bool is_standard_stream(const std::string& path) { return path == "-"; }

// The text of the file at path, or of standard input for "-", when it holds at
// most mib MiB; none after a message naming it when it cannot be opened or read,
// or holds more (which is not read on: /dev/zero ends there).
std::optional<std::string> read_text_input(const std::string& path, std::size_t mib);

// Writes the screen copies of set as a data file at path, whole or not at all (the file
// that was there stays until the new one is complete), or on standard output
// for "-"; false after a message.
bool save_data_set(const data_set& set, const std::string& path);

// Writes a data file image on standard output; false, with the reason in error,
// when standard output is a terminal (a data file is not for reading there) or
// the write fails.
bool write_to_standard_output(std::span<const uint8_t> image, std::string& error);

// The data file image of the screen copies of set as text: lowercase hex, 64 bytes to a
// line, so that a changed byte changes one line.
std::vector<std::string> image_lines(const data_set& set);
// The bytes such lines give; none when a line holds anything but pairs of hex
// digits.
std::optional<std::vector<uint8_t>> image_of_lines(const std::vector<std::string>& lines);

}  // namespace cli
