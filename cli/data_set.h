// Data files for the commands: a file loads whole into the screen copies, or one
// line on standard error says why it cannot.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

// A program version as the sign-on shows it: "2.07".
std::string version_text(const uint16_t (&version)[2]);

// Loads the data file at path into the screen copies of all five records, as the
// Disk menu's load of everything does; a file from another program version loads
// with a warning. False, after the message, when the file cannot be opened or
// read, or holds no whole radio data set.
bool load_data_set(const std::string& path);

}  // namespace cli
