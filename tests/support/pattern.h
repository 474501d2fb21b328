// Regular expressions for the tests (POSIX extended syntax), through the C
// library: std::regex would be compiled anew into every test unit that uses it,
// at the cost of thousands of functions under the sanitizers.
#pragma once

#include <regex.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace test {

class Pattern {
 public:
  explicit Pattern(const char* extended) {
    if (regcomp(&re_, extended, REG_EXTENDED) != 0)
      throw std::invalid_argument(std::string("bad pattern: ") + extended);
  }
  ~Pattern() { regfree(&re_); }
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  // Whether text holds a match; what the first group matched goes to group when
  // one is given.
  bool search(const std::string& text, std::string* group = nullptr) const {
    regmatch_t m[2];
    if (regexec(&re_, text.c_str(), 2, m, 0) != 0) return false;
    if (group && m[1].rm_so >= 0)
      *group = text.substr(static_cast<std::size_t>(m[1].rm_so),
                           static_cast<std::size_t>(m[1].rm_eo - m[1].rm_so));
    return true;
  }

 private:
  regex_t re_;
};

}  // namespace test
