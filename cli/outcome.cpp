#include "cli/outcome.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace cli {

void complain(const char* format, ...) {
  std::fputs("radioprog: ", stderr);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

int finish_output() {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && !std::ferror(stdout)) return success;
  if (flushed)
    complain("cannot write the results");
  else
    complain("cannot write the results: %s", std::strerror(errno));
  return run_failed;
}

void print_help(std::FILE* out, const std::string& help) {
  std::size_t at = 0;
  while (at < help.size()) {
    std::size_t end = help.find('\n', at);
    if (end == std::string::npos) end = help.size();
    std::string line = help.substr(at, end - at);
    line.erase(0, line.find_first_not_of(' '));
    if (!line.empty()) std::fprintf(out, "    %s\n", line.c_str());
    at = end + 1;
  }
}

}  // namespace cli
