// Data files for the commands: a file loads whole into the screen copies, or one
// line on standard error says why it cannot.
#pragma once

#include <string>

namespace cli {

// Loads the data file at path into the screen copies of all five records, as the
// Disk menu's load of everything does; a file from another program version loads
// with a warning. False, after the message, when the file cannot be opened or
// read, or holds no whole radio data set.
bool load_data_set(const std::string& path);

}  // namespace cli
