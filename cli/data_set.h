// Data files for the commands: a file loads whole into the screen copies, or one
// line on standard error says why it cannot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// The version of the JSON form of a data set that show --json writes and import
// reads.
constexpr int json_format = 1;

// Loads the data file at path into the screen copies of all five records, as the
// Disk menu's load of everything does; a file from another program version loads
// with a warning. False, after the message, when the file cannot be opened or
// read, or holds no whole radio data set.
bool load_data_set(const std::string& path);

// Writes the screen copies as a data file at path, whole or not at all (the file
// that was there stays until the new one is complete); false after a message.
bool save_data_set(const std::string& path);

// The data file image of the screen copies as text: lowercase hex, 64 bytes to a
// line, so that a changed byte changes one line.
std::vector<std::string> image_lines();
// The bytes such lines give; none when a line holds anything but pairs of hex
// digits.
std::optional<std::vector<uint8_t>> image_of_lines(const std::vector<std::string>& lines);

}  // namespace cli
