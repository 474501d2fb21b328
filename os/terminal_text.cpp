#include "os/terminal_text.h"

namespace os {

std::size_t utf8_decode(std::string_view text, std::size_t at, char32_t& u) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    u = lead;
    return 1;
  }
  const std::size_t n = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (n == 0 || at + n > text.size()) return 0;
  char32_t v = lead & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(text[at + k]);
    if ((b & 0xC0) != 0x80) return 0;
    v = v << 6 | (b & 0x3F);
  }
  constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (v < shortest[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  u = v;
  return n;
}

std::string masked(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t u = 0;
    const std::size_t n = utf8_decode(text, i, u);
    const bool printable = n > 0 && ((u >= 0x20 && u < 0x7F) || u >= 0xA0);
    if (printable)
      out.append(text, i, n);
    else
      out.append(n ? n : 1, '?');
    i += n ? n : 1;
  }
  return out;
}

}  // namespace os
