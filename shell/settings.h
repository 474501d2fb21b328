// radioprog's settings file, radioprog.conf (INI): the two access passwords as
// crypt(3) hashes, the serial devices and the printer target.
//
// The file is looked for in the current directory, then in
// $XDG_CONFIG_HOME/radioprog/ (~/.config/radioprog/ when that is unset), then in
// /etc/radioprog/; the first one that exists is read, and only that one. It must be
// a regular file.
// [access] low and high are required; [ports] com1, com2 and [printer] target
// are optional and keep the defaults below when absent.
#pragma once

#include <string>
#include <vector>

struct Settings {
  std::string file;       // the file the settings came from
  std::string low, high;  // crypt(3) hashes of the low and high level passwords
  std::string com1 = "/dev/ttyS0";
  std::string com2 = "/dev/ttyS1";
  std::string printer = "lp";  // a spooler command, or a device or file path
};

// The settings of this run; `file` stays empty until they are loaded.
extern Settings settings;

// The files looked for, in search order.
std::vector<std::string> settings_search_path();

// Finds and reads the settings file into s. On failure s is left as it was and
// error is one line naming the file (or the places searched) and the fault.
bool load_settings(Settings& s, std::string& error);

// Loads `settings` unless they are loaded already; on failure writes the error as
// one line on stderr and returns false.
bool load_run_settings();
