#include "convert/reply.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace {

constexpr int32_t max_value = 65535;

bool is_white(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct number {
  int32_t value;
  std::size_t end;  // the first character not used
};

// A signed decimal number at p after white space, saturating at the 32-bit range.
// Without a digit it is 0 and uses nothing, not even the white space.
number read_number(std::string_view s, std::size_t p) {
  std::size_t q = p;
  while (q < s.size() && is_white(s[q])) ++q;
  const bool negative = q < s.size() && s[q] == '-';
  const std::size_t digits = q + (q < s.size() && (s[q] == '+' || negative));
  if (digits >= s.size() || !is_digit(s[digits])) return {0, p};
  const char* first = s.data() + digits - (negative ? 1 : 0);
  int32_t v = 0;
  const auto [end, error] = std::from_chars(first, s.data() + s.size(), v);
  if (error == std::errc::result_out_of_range)
    v = negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
  return {v, static_cast<std::size_t>(end - s.data())};
}

}  // namespace

bool conv_ascii_radio_data(std::string_view text, std::span<int32_t> list) {
  if (list.empty()) return false;
  text = text.substr(0, text.find('\0'));
  std::size_t p = 0, i = 0;
  for (;;) {
    const number n = read_number(text, p);
    if (n.end == p) {  // no number here: the list ends, and a list needs one
      list[i] = end_marker;
      return i > 0;
    }
    // A value needs its own element and one after it for the end marker.
    if (n.value > max_value || i + 1 >= list.size()) {
      list[0] = end_marker;
      return false;
    }
    list[i++] = n.value;
    if (n.end >= text.size() || text[n.end] != ' ') {
      list[i] = end_marker;
      return true;
    }
    p = n.end + 1;
  }
}

bool conv_int_to_ascii(char* text, std::span<const int32_t> values) {
  char out[value_text_length + 1];
  char* const last = out + value_text_length;
  char* w = out;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) {
      if (w == last) break;
      *w++ = ' ';
    }
    const auto [end, error] = std::to_chars(w, last, values[k]);
    if (error != std::errc{}) break;
    w = end;
    if (k + 1 == values.size()) {
      *w = '\0';
      std::memcpy(text, out, static_cast<std::size_t>(w - out) + 1);
      return true;
    }
  }
  text[0] = '\0';
  return false;
}
