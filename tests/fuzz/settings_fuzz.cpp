// The settings file on any bytes. A file is taken only with two sound password
// hashes and a value for every setting; any other file is refused with
// one printable line that starts with the file's name and places the fault on a
// line the file has; a refusal changes nothing. Slow hashes show as timeouts.
#include <crypt.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/settings.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool printable(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

bool sound_hash(const std::string& h) {
  return crypt_checksalt(h.c_str()) == CRYPT_SALT_OK || h.rfind("$5$", 0) == 0;
}

std::string dir;
std::string path;

void remove_dir() {
  std::remove(path.c_str());
  rmdir(dir.c_str());
}

}  // namespace

// The inputs are written to radioprog.conf in a folder of the run's own under
// $TMPDIR, which is the current folder from now on (seed folders are given with
// absolute paths). A timed run ends without exit handlers and leaves the folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/rpfuzz.XXXXXX";
  if (!mkdtemp(name.data()) || chdir(name.c_str()) != 0) std::abort();
  dir = name;
  path = settings_search_path().front();
  std::atexit(remove_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FILE* f = std::fopen("radioprog.conf", "wb");
  FUZZ_CHECK(f && std::fwrite(data, 1, size, f) == size && std::fclose(f) == 0);

  Settings s;
  s.low = "unchanged";
  std::string error;
  if (load_settings(s, error)) {
    FUZZ_CHECK(s.file == path);
    FUZZ_CHECK(sound_hash(s.low) && sound_hash(s.high) && printable(s.low) && printable(s.high));
    for (const std::string* v : {&s.com1, &s.com2, &s.printer}) FUZZ_CHECK(!v->empty());
    return 0;
  }
  FUZZ_CHECK(s.low == "unchanged" && s.file.empty());
  FUZZ_CHECK(error.rfind(path + ": ", 0) == 0);
  FUZZ_CHECK(printable(error));
  const std::size_t at = error.find(": line ");
  if (at != std::string::npos) {
    const long line = std::strtol(error.c_str() + at + 7, nullptr, 10);
    const long lines = 1 + std::count(data, data + size, '\n');
    FUZZ_CHECK(line >= 1 && line <= lines);
  }
  return 0;
}
