// radioprog's settings file, radioprog.conf (INI): the two access passwords as
// crypt(3) hashes, the serial devices and the printer target.
//
// The file is the one --config names, else the first that exists of the current
// folder's, $XDG_CONFIG_HOME/radioprog/ (~/.config/radioprog/ when that is unset)
// and the system folder's (/etc/radioprog/ unless the build sets another); only
// that one is read. It must be a regular file, and one that no other user can
// change: owned by root or by this user and writable by no group or others, in
// folders each owned by root or this user and writable by no group or others
// unless sticky (as ssh judges its files); else it is refused, unread.
//
// When the system folder's file exists and has [access], its passwords and its
// printer target (or the default below) are every user's: the file read may set
// the ports, not those. Without it the file read must give [access] low and high.
// [ports] com1, com2, [printer] target, [journal] path and url, [radio] only_changed
// (yes or no) are optional and keep the defaults below when absent; a relative
// port is taken from the folder of its file. '#' and ';' start a comment at the
// start of a line and after a blank.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Settings {
  std::string file;       // the file the settings came from
  std::string low, high;  // crypt(3) hashes of the low and high level passwords
  std::string com1 = "/dev/ttyS0";
  std::string com2 = "/dev/ttyS1";
  std::string printer = "lp";  // a spooler command, or a device or file path
  // [journal] path: the service record's database; empty for the default place,
  // "off" for no record; a relative path is taken from the folder of the file.
  std::string journal;
  // [journal] url: a PostgreSQL database to keep the record in instead (a libpq
  // connection string, URL or service name, without a password); empty for none.
  std::string journal_url;
  // [radio] only_changed: "yes" makes the screen's programming runs skip the change
  // of an item that the radio already holds (as program --only-changed does).
  std::string only_changed = "no";
  // [radio] verify: "no" stops the screen's programming runs reading the radio
  // back (radio/verify.h).
  std::string verify = "yes";
};

// A key the file may hold: its section and its name.
struct settings_key {
  const char* section;
  const char* name;
};

// Every key the file may hold, as the file's documentation must give them.
std::vector<settings_key> settings_keys();

// The system folder this program was built with.
extern const char system_settings_folder[];

// Where settings come from: the file named instead of the search, if any, and
// the system folder.
struct settings_source {
  std::string file;
  std::string system_folder = system_settings_folder;
};

// The files looked for, in search order.
std::vector<std::string> settings_search_path(const settings_source& from = {});

// Finds and reads the settings into s. On failure s is left as it was and error
// is one line naming the file (or the places searched) and the fault.
bool load_settings(Settings& s, std::string& error, const settings_source& from = {});

// The settings of one run of the program, read when first asked for: from the
// file given (--config), else as the search finds them.
class run_settings {
 public:
  explicit run_settings(std::string file_given = {}) : file_given_(std::move(file_given)) {}

  // The settings, read unless they are already; null after the error was written
  // as one line on stderr.
  const Settings* get();

 private:
  std::string file_given_;
  std::optional<Settings> loaded_;
};
