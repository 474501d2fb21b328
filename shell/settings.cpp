// Finding and reading radioprog.conf.
#include "shell/settings.h"

#include <crypt.h>
#include <ini.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>

#include "os/io.h"
#include "os/owner_check.h"
#include "os/terminal_text.h"

Settings settings;
const char system_settings_folder[] = RP_SYSTEM_SETTINGS_FOLDER;

namespace {

const char settings_file[] = "radioprog.conf";

// What a key's value is: a text as it stands, a password hash (required, and
// checked), a path, which is taken relative to the folder of its file, or yes or
// no.
enum class value_kind { text, hash, path, yes_no };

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
    {"radio", "only_changed", &Settings::only_changed, value_kind::yes_no},
    {"radio", "verify", &Settings::verify, value_kind::yes_no},
};

// The keys that the system file holds for every user when it has [access]: the
// passwords, and what runs at printing.
bool system_only(const Key& k) {
  return std::strcmp(k.section, "access") == 0 || std::strcmp(k.section, "printer") == 0;
}

// Checking a password hashes it once, at every start, so the work a hash asks
// for is bounded: each bound lies far above what mkpasswd and openssl make by
// default (5000 SHA rounds, bcrypt cost 5 to 10, yescrypt and scrypt at 16 to 64 MiB).
constexpr unsigned long max_sha_rounds = 1'000'000;
constexpr unsigned long max_bcrypt_cost = 14;
constexpr unsigned long max_memory_mib = 1024;

// The value of a character of crypt's base-64 alphabet, or -1.
int base64_digit(char c) {
  static const char alphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const char* at = c ? std::strchr(alphabet, c) : nullptr;
  return at ? static_cast<int>(at - alphabet) : -1;
}

// The digits at the start of text as a number, saturated well above any bound;
// text points past them afterwards. -1 when there is no digit.
long long leading_number(const char*& text) {
  if (!std::isdigit(static_cast<unsigned char>(*text))) return -1;
  long long n = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
    n = std::min(n * 10 + (*text - '0'), 1LL << 40);
  return n;
}

// "asks for 2048 MiB, more than the 1024 MiB this program allows"
std::string too_costly(const char* before, long long asked, const char* after,
                       unsigned long bound) {
  return "asks for " + (before + std::to_string(asked)) + after + ", more than the " +
         std::to_string(bound) + after + " this program allows";
}

// Each fn gets the hash after its method's prefix and returns why its cost is
// refused, or an empty text.
std::string sha_cost(const char* rest) {
  if (std::strncmp(rest, "rounds=", 7) != 0) return {};  // the default 5000
  rest += 7;
  const long long rounds = leading_number(rest);
  if (rounds < 0 || static_cast<unsigned long long>(rounds) <= max_sha_rounds) return {};
  return too_costly("", rounds, " rounds", max_sha_rounds);
}

std::string bcrypt_cost(const char* rest) {
  const long long cost = leading_number(rest);
  if (cost < 0 || static_cast<unsigned long long>(cost) <= max_bcrypt_cost) return {};
  return too_costly("cost ", cost, "", max_bcrypt_cost);
}

// yescrypt and scrypt need 128 * N * r bytes (times p for scrypt's rounds).
std::string memory_cost(int n_log2, long long r, long long p) {
  if (n_log2 < 0 || r < 0 || p < 0) return {};  // malformed: the hash check refuses it
  const long double mib = std::ldexp(128.0L * r * p, n_log2) / (1024.0L * 1024.0L);
  if (mib <= max_memory_mib) return {};
  return too_costly("", static_cast<long long>(std::min(mib, 1e15L)), " MiB", max_memory_mib);
}

std::string yescrypt_cost(const char* rest) {
  // The flavour, log2(N) - 1 and r - 1, one character each, as mkpasswd writes them.
  if (rest[0] != 'j' || !rest[1] || !rest[2]) return {};
  if (rest[3] != '$') return "has yescrypt parameters that this program does not take";
  const int n = base64_digit(rest[1]), r = base64_digit(rest[2]);
  return memory_cost(n < 0 ? -1 : n + 1, r < 0 ? -1 : r + 1, 1);
}

// A number of base-64 digits, least significant first.
long long base64_number(const char* text, int digits) {
  long long v = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = base64_digit(text[i]);
    if (d < 0) return -1;
    v |= static_cast<long long>(d) << (6 * i);
  }
  return v;
}

std::string scrypt_cost(const char* rest) {
  if (std::strlen(rest) < 11) return {};
  return memory_cost(base64_digit(rest[0]), base64_number(rest + 1, 5), base64_number(rest + 6, 5));
}

// The crypt(3) methods taken, by prefix.
struct Method {
  const char* prefix;
  std::string (*cost)(const char* rest);
};
const Method methods[] = {
    {"$y$", yescrypt_cost}, {"$gy$", yescrypt_cost}, {"$7$", scrypt_cost}, {"$2b$", bcrypt_cost},
    {"$2a$", bcrypt_cost},  {"$2y$", bcrypt_cost},   {"$6$", sha_cost},    {"$5$", sha_cost},
};
const char make_one[] = "; make a hash with mkpasswd -m sha-512";

// Why a hash of no method above is refused.
std::string refused_method(const std::string& hash) {
  const bool des = hash.size() == 13 && std::all_of(hash.begin(), hash.end(),
                                                    [](char c) { return base64_digit(c) >= 0; });
  if (hash.rfind("$1$", 0) == 0)
    return std::string("is an MD5 hash, which is too weak to keep a password") + make_one;
  if (des || (hash.size() == 20 && hash[0] == '_'))
    return std::string("is a DES hash, which is too weak and keeps only 8 characters") + make_one;
  if (hash[0] == '$')
    return std::string("is not a crypt(3) password hash this program takes") + make_one;
  return std::string("is a plain password, not a hash") + make_one;
}

// Why hash cannot be a password hash to check against, or an empty text when it can.
std::string hash_fault(const std::string& hash) {
  const Method* method = nullptr;
  for (const Method& m : methods)
    if (hash.rfind(m.prefix, 0) == 0) method = &m;
  if (!method) return refused_method(hash);
  const std::string cost = method->cost(hash.c_str() + std::strlen(method->prefix));
  if (!cost.empty()) return cost;
  // Hashing any text with it must give a hash of the same method, salt and
  // length; otherwise no password could ever match.
  auto scratch = std::make_unique<crypt_data>();
  const char* out = crypt_rn("", hash.c_str(), scratch.get(), sizeof *scratch);
  if (!out || *out == '*') return "is not a crypt(3) password hash";
  size_t setting = hash.rfind('$') + 1;
  bool whole = std::strlen(out) == hash.size() && hash.compare(0, setting, out, setting) == 0;
  return whole ? std::string() : "is cut short or damaged";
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
      if (const std::string why = hash_fault(value); !why.empty())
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

std::string file_given;  // --config FILE, for load_run_settings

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

void use_settings_file(const std::string& path) { file_given = path; }

bool load_run_settings() {
  std::string error;
  if (!settings.file.empty() || load_settings(settings, error, {file_given})) return true;
  std::fprintf(stderr, "radioprog: %s\n", error.c_str());
  return false;
}
