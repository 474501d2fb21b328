// Finding and reading radioprog.conf.
#include "shell/settings.h"

#include <ini.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "journal/pg_store.h"
#include "os/io.h"
#include "os/owner_check.h"
#include "os/terminal_text.h"
#include "shell/password_hash.h"

const char system_settings_folder[] = RP_SYSTEM_SETTINGS_FOLDER;

namespace {

const char settings_file[] = "radioprog.conf";

// What a key's value is: a text as it stands, a password hash (required, and
// checked), a path, which is taken relative to the folder of its file, yes or
// no, or a database connection (checked: one that holds a password is refused,
// since the settings file is no place for it).
enum class value_kind { text, hash, path, yes_no, connection };

// Every key the file may hold.
struct Key {
  const char* section;
  const char* name;
  std::string Settings::*value;
  value_kind kind;
};

const Key keys[] = {
    {"access", "low", &Settings::low, value_kind::hash},
    {"access", "high", &Settings::high, value_kind::hash},
    {"ports", "com1", &Settings::com1, value_kind::path},
    {"ports", "com2", &Settings::com2, value_kind::path},
    {"printer", "target", &Settings::printer, value_kind::text},
    {"journal", "path", &Settings::journal, value_kind::text},
    {"journal", "url", &Settings::journal_url, value_kind::connection},
    {"radio", "only_changed", &Settings::only_changed, value_kind::yes_no},
    {"radio", "verify", &Settings::verify, value_kind::yes_no},
};

// The keys that the system file holds for every user when it has [access]: the
// passwords, and what runs at printing.
bool system_only(const Key& k) {
  return std::strcmp(k.section, "access") == 0 || std::strcmp(k.section, "printer") == 0;
}

// One reading of a file. inih reports only the line of a syntax error, so the
// reader counts lines itself to place the faults that the handler finds.
struct Parse {
  FILE* file = nullptr;
  std::string folder;  // the file's folder with its slash, for relative paths
  Settings result;
  int line = 0;
  bool at_line_start = true;
  bool access_section = false;  // the file has an [access] line
  unsigned seen = 0;            // one bit per entry of keys
  int error_line = 0;
  std::string error;

  int fail(const std::string& why) {
    if (!error_line) {
      error_line = line;
      error = why;
    }
    return 0;
  }
};

// text without the blanks around it, so that "[ access ]" is the section access.
std::string trimmed(std::string t) {
  t.erase(0, t.find_first_not_of(" \t"));
  t.erase(t.find_last_not_of(" \t") + 1);
  return t;
}

// Ends the line at a comment: '#' or ';' at its start or after a blank. What
// is left keeps the line's end, so the lines are counted as they stand.
void cut_comment(char* line, bool line_start) {
  for (char* c = line; *c; ++c) {
    if (*c != '#' && *c != ';') continue;
    if (c == line ? !line_start : (c[-1] != ' ' && c[-1] != '\t')) continue;
    const bool newline = std::strchr(c, '\n') != nullptr;
    c[0] = newline ? '\n' : '\0';
    if (newline) c[1] = '\0';
    return;
  }
}

// Reads a line, or the first num - 1 bytes of a longer one, as fgets would; read
// byte by byte so that a NUL byte, which would cut the line short unseen, is a fault.
char* read_line(char* str, int num, void* stream) {
  Parse& p = *static_cast<Parse*>(stream);
  const bool line_start = p.at_line_start;
  if (line_start) ++p.line;
  int n = 0;
  for (int c; n < num - 1 && (c = std::getc(p.file)) != EOF;) {
    if (c == '\0') {
      p.fail("the line holds a NUL byte");
      c = ' ';
    }
    str[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (n == 0) {
    if (line_start) --p.line;
    return nullptr;
  }
  str[n] = '\0';
  p.at_line_start = str[n - 1] == '\n';
  if (!p.at_line_start && n == num - 1) {
    const int next = std::getc(p.file);
    if (next != EOF) {
      std::ungetc(next, p.file);
      p.fail("the line is longer than " + std::to_string(num - 3) + " characters");
    }
  }
  // No setting spans lines: an indented line stands on its own instead of
  // continuing the value of the line before.
  if (line_start) {
    const size_t blanks = std::strspn(str, " \t");
    std::memmove(str, str + blanks, static_cast<size_t>(n) - blanks + 1);
  }
  cut_comment(str, line_start);
  if (line_start && str[0] == '[') {
    const char* end = std::strchr(str, ']');
    if (end && strcasecmp(trimmed(std::string(str + 1, end - str - 1)).c_str(), "access") == 0)
      p.access_section = true;
  }
  return str;
}

std::string quoted(const char* s) { return std::string("\"") + s + "\""; }

int on_key(void* user, const char* section_text, const char* name, const char* value) {
  Parse& p = *static_cast<Parse*>(user);
  const std::string trimmed_section = trimmed(section_text);
  const char* section = trimmed_section.c_str();
  bool known_section = false;
  for (size_t i = 0; i < std::size(keys); ++i) {
    const Key& k = keys[i];
    if (strcasecmp(section, k.section) != 0) continue;
    known_section = true;
    if (strcasecmp(name, k.name) != 0) continue;
    if (p.seen & (1u << i)) return p.fail(quoted(k.name) + " is given twice");
    p.seen |= 1u << i;
    if (!*value) return p.fail(quoted(k.name) + " has no value");
    if (k.kind == value_kind::hash)
      if (const std::string why = password_hash_fault(value); !why.empty())
        return p.fail(quoted(k.name) + " " + why);
    if (k.kind == value_kind::connection)
      if (const std::string why = journal::connection_fault(value); !why.empty())
        return p.fail(quoted(k.name) + " " + why);
    if (k.kind == value_kind::yes_no && strcasecmp(value, "yes") != 0 &&
        strcasecmp(value, "no") != 0)
      return p.fail(quoted(k.name) + " is yes or no, not " + quoted(value));
    const bool relative = k.kind == value_kind::path && value[0] != '/';
    p.result.*k.value = relative ? p.folder + value : value;
    return 1;
  }
  if (!*section) return p.fail(quoted(name) + " stands before any [section]");
  if (!known_section) return p.fail("unknown section [" + std::string(section) + "]");
  return p.fail("unknown key " + quoted(name) + " in [" + section + "]");
}

// Opens a settings file for reading. Only a regular file is taken: a pipe would
// block and a device such as /dev/zero never end.
FILE* open_settings(const std::string& path, std::string& error) {
  std::string fault;
  const int fd = os::open_regular(path, fault);
  FILE* f = fd < 0 ? nullptr : fdopen(fd, "r");
  if (f) return f;
  if (fd >= 0) {
    fault = std::strerror(errno);
    close(fd);
  }
  error = "cannot be read: " + fault;
  return nullptr;
}

// Why another user could change the settings file open at fd, found at path: the
// file itself, or any folder above where it really is, as ssh judges its own
// files. Empty when no one but root and this user can.
std::string owner_fault(const std::string& path, int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::strerror(errno);
  if (std::string why = os::change_fault("it", st, false); !why.empty()) return why;
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return std::strerror(errno);
  std::string folder = real;
  std::free(real);
  struct stat again {};
  if (stat(folder.c_str(), &again) != 0 || again.st_dev != st.st_dev || again.st_ino != st.st_ino)
    return "it was replaced while it was read";
  folder.erase(std::max<size_t>(folder.rfind('/'), 1));
  return os::folders_fault(folder);
}

// One file read: its settings, the keys it gave, whether it has [access].
struct read_file {
  Settings settings;
  unsigned seen = 0;
  bool access = false;
};

// Reads one settings file; on failure error says why, without the file name.
bool read_settings(const std::string& path, read_file& out, std::string& error) {
  FILE* f = open_settings(path, error);
  if (!f) return false;
  if (const std::string why = owner_fault(path, fileno(f)); !why.empty()) {
    std::fclose(f);
    error = "not used, since another user could change it: " + why;
    return false;
  }
  Parse p;
  p.file = f;
  p.folder = path.substr(0, path.rfind('/') + 1);
  int r = ini_parse_stream(read_line, &p, on_key, &p);
  int read_errno = std::ferror(f) ? errno : 0;
  std::fclose(f);
  if (read_errno) {
    error = std::string("cannot be read: ") + std::strerror(read_errno);
    return false;
  }
  if (r < 0) {
    error = "cannot be read: out of memory";
    return false;
  }
  if (p.error_line && (r == 0 || p.error_line <= r)) {
    error = "line " + std::to_string(p.error_line) + ": " + p.error;
    return false;
  }
  if (r > 0) {
    error = "line " + std::to_string(r) + ": not a [section] line nor a key = value line";
    return false;
  }
  out = {p.result, p.seen, p.access_section};
  return true;
}

// The password hash the settings lack, as a fault, or an empty text.
std::string missing_hash(unsigned seen) {
  for (size_t i = 0; i < std::size(keys); ++i)
    if (keys[i].kind == value_kind::hash && !(seen & (1u << i)))
      return std::string("no ") + quoted(keys[i].name) + " password hash in [" + keys[i].section +
             "]";
  return {};
}

// Whether something is at path: a file that cannot be looked at counts as there,
// so that reading it reports why.
bool present(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// The folder of a file searched for; the current folder is named in words when it
// cannot be (it may have been deleted under the program).
std::string folder_name(const std::string& file) {
  const std::string folder = std::filesystem::path(file).parent_path().string();
  if (!folder.empty()) return folder;
  std::error_code ec;
  (void)std::filesystem::current_path(ec);
  if (ec == std::errc::no_such_file_or_directory) return "the current folder (deleted)";
  return "the current folder (" + ec.message() + ")";
}

// The file to read: the one named, else the first of the search that is there;
// empty after the fault when there is none.
std::string chosen_file(const settings_source& from, std::string& error) {
  if (!from.file.empty()) return std::filesystem::absolute(from.file).string();
  const std::vector<std::string> candidates = settings_search_path(from);
  for (const std::string& path : candidates)
    if (present(path)) return path;
  error = std::string("no ") + settings_file + " in ";
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (i) error += i + 1 < candidates.size() ? ", " : " or ";
    error += folder_name(candidates[i]);
  }
  error = os::masked(error);
  return {};
}

}  // namespace

std::vector<std::string> settings_search_path(const settings_source& from) {
  std::vector<std::string> path;
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  path.push_back(ec ? std::string(settings_file) : (cwd / settings_file).string());
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && xdg[0] == '/')
    path.push_back(std::string(xdg) + "/radioprog/" + settings_file);
  else if (home && *home)
    path.push_back(std::string(home) + "/.config/radioprog/" + settings_file);
  path.push_back(from.system_folder + "/" + settings_file);
  return path;
}

bool load_settings(Settings& s, std::string& error, const settings_source& from) {
  // The system file, when it has [access], gives every user the passwords and
  // the printer target, whatever file gives the rest.
  const std::string system = from.system_folder + "/" + settings_file;
  read_file ruling;
  if (present(system) && !read_settings(system, ruling, error)) {
    error = os::masked(system + ": " + error);
    return false;
  }
  const std::string path = chosen_file(from, error);
  if (path.empty()) return false;
  read_file r = ruling;
  if ((path != system || !present(system)) && !read_settings(path, r, error)) {
    error = os::masked(path + ": " + error);
    return false;
  }
  const bool system_rules = ruling.access;
  for (size_t i = 0; i < std::size(keys); ++i)
    if (system_rules && system_only(keys[i])) {
      r.settings.*keys[i].value = ruling.settings.*keys[i].value;
      r.seen = (r.seen & ~(1u << i)) | (ruling.seen & (1u << i));
    }
  if (const std::string missing = missing_hash(r.seen); !missing.empty()) {
    error = os::masked((system_rules ? system : path) + ": " + missing);
    return false;
  }
  s = r.settings;
  s.file = path;
  return true;
}

std::vector<settings_key> settings_keys() {
  std::vector<settings_key> out;
  for (const Key& k : keys) out.push_back({k.section, k.name});
  return out;
}

const Settings* run_settings::get() {
  if (loaded_) return &*loaded_;
  Settings s;
  std::string error;
  if (load_settings(s, error, {file_given_})) return &loaded_.emplace(std::move(s));
  std::fprintf(stderr, "radioprog: %s\n", error.c_str());
  return nullptr;
}
