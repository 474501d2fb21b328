// Finding and reading radioprog.conf.
#include "shell/settings.h"

#include <crypt.h>
#include <fcntl.h>
#include <ini.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>

Settings settings;

namespace {

const char file_name[] = "radioprog.conf";

// Every key the file may hold.
struct Key {
  const char* section;
  const char* name;
  std::string Settings::*value;
  bool hash;  // a password hash, required
};

const Key keys[] = {
    {"access", "low", &Settings::low, true},          {"access", "high", &Settings::high, true},
    {"ports", "com1", &Settings::com1, false},        {"ports", "com2", &Settings::com2, false},
    {"printer", "target", &Settings::printer, false},
};

// Why hash cannot be a password hash to check against, or null when it can.
const char* hash_fault(const std::string& hash) {
  switch (crypt_checksalt(hash.c_str())) {
    case CRYPT_SALT_OK: break;
    case CRYPT_SALT_METHOD_LEGACY:
      return "is a plain password or an old weak hash; make a hash with mkpasswd -m sha-512";
    default: return "is not a crypt(3) password hash";
  }
  // Hashing any text with it must give a hash of the same method, salt and
  // length; otherwise no password could ever match.
  auto scratch = std::make_unique<crypt_data>();
  const char* out = crypt_rn("", hash.c_str(), scratch.get(), sizeof *scratch);
  if (!out) return "is not a crypt(3) password hash";
  size_t setting = hash.rfind('$') + 1;
  bool whole = std::strlen(out) == hash.size() && hash.compare(0, setting, out, setting) == 0;
  return whole ? nullptr : "is cut short or damaged";
}

// One reading of a file. inih reports only the line of a syntax error, so the
// reader counts lines itself to place the faults that the handler finds.
struct Parse {
  FILE* file = nullptr;
  Settings result;
  int line = 0;
  bool at_line_start = true;
  unsigned seen = 0;  // one bit per entry of keys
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

char* read_line(char* str, int num, void* stream) {
  Parse& p = *static_cast<Parse*>(stream);
  char* got = std::fgets(str, num, p.file);
  if (!got) return nullptr;
  const bool line_start = p.at_line_start;
  if (line_start) ++p.line;
  size_t n = std::strlen(got);
  p.at_line_start = n > 0 && got[n - 1] == '\n';
  if (!p.at_line_start && static_cast<int>(n) == num - 1 && !std::feof(p.file))
    p.fail("the line is longer than " + std::to_string(num - 3) + " characters");
  // No setting spans lines: an indented line stands on its own instead of
  // continuing the value of the line before.
  if (line_start) {
    const size_t blanks = std::strspn(got, " \t");
    std::memmove(got, got + blanks, n - blanks + 1);
  }
  return got;
}

std::string quoted(const char* s) { return std::string("\"") + s + "\""; }

int on_key(void* user, const char* section, const char* name, const char* value) {
  Parse& p = *static_cast<Parse*>(user);
  bool known_section = false;
  for (size_t i = 0; i < std::size(keys); ++i) {
    const Key& k = keys[i];
    if (strcasecmp(section, k.section) != 0) continue;
    known_section = true;
    if (strcasecmp(name, k.name) != 0) continue;
    if (p.seen & (1u << i)) return p.fail(quoted(k.name) + " is given twice");
    p.seen |= 1u << i;
    if (!*value) return p.fail(quoted(k.name) + " has no value");
    if (k.hash)
      if (const char* why = hash_fault(value)) return p.fail(quoted(k.name) + " " + why);
    p.result.*k.value = value;
    return 1;
  }
  if (!*section) return p.fail(quoted(name) + " stands before any [section]");
  if (!known_section) return p.fail("unknown section [" + std::string(section) + "]");
  return p.fail("unknown key " + quoted(name) + " in [" + section + "]");
}

// Opens a settings file for reading. Only a regular file is taken: a pipe would
// block and a device such as /dev/zero never end.
FILE* open_settings(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st;
  FILE* f = nullptr;
  std::string fault;
  if (fd < 0 || fstat(fd, &st) != 0)
    fault = std::strerror(errno);
  else if (S_ISDIR(st.st_mode))
    fault = std::strerror(EISDIR);
  else if (!S_ISREG(st.st_mode))
    fault = "not a regular file";
  else if (!(f = fdopen(fd, "r")))
    fault = std::strerror(errno);
  if (f) return f;
  if (fd >= 0) close(fd);
  error = "cannot be read: " + fault;
  return nullptr;
}

// Reads one settings file; on failure error says why, without the file name.
bool read_settings(const std::string& path, Settings& s, std::string& error) {
  FILE* f = open_settings(path, error);
  if (!f) return false;
  Parse p;
  p.file = f;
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
  for (size_t i = 0; i < std::size(keys); ++i)
    if (keys[i].hash && !(p.seen & (1u << i))) {
      error =
          std::string("no ") + quoted(keys[i].name) + " password hash in [" + keys[i].section + "]";
      return false;
    }
  s = p.result;
  s.file = path;
  return true;
}

// Whether something is at path: a file that cannot be looked at counts as there,
// so that reading it reports why.
bool present(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

}  // namespace

std::vector<std::string> settings_search_path() {
  std::vector<std::string> path;
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  path.push_back(ec ? std::string(file_name) : (cwd / file_name).string());
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && xdg[0] == '/')
    path.push_back(std::string(xdg) + "/radioprog/" + file_name);
  else if (home && *home)
    path.push_back(std::string(home) + "/.config/radioprog/" + file_name);
  path.push_back(std::string("/etc/radioprog/") + file_name);
  return path;
}

bool load_settings(Settings& s, std::string& error) {
  std::vector<std::string> candidates = settings_search_path();
  for (const std::string& path : candidates) {
    if (!present(path)) continue;
    if (read_settings(path, s, error)) return true;
    error = path + ": " + error;
    return false;
  }
  error = std::string("no ") + file_name + " in ";
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (i) error += i + 1 < candidates.size() ? ", " : " or ";
    error += std::filesystem::path(candidates[i]).parent_path().string();
  }
  return false;
}

bool load_run_settings() {
  std::string error;
  if (!settings.file.empty() || load_settings(settings, error)) return true;
  std::fprintf(stderr, "radioprog: %s\n", error.c_str());
  return false;
}
