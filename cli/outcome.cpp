#include "cli/outcome.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "os/terminal_text.h"

namespace cli {

void complain(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  std::fprintf(stderr, "radioprog: %s\n", os::masked(text).c_str());
}

void print_line(std::FILE* to, const std::string& line) {
  std::fprintf(to, "%s\n", os::masked(line).c_str());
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
