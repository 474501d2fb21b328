// Code page 437 and Unicode: the characters as the PC shows them.
#include "kit/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "os/terminal_text.h"

namespace kit {

namespace {

// 0x00 shows as a blank; 0x01 to 0x1F are the PC's glyphs for the control codes.
constexpr char32_t low[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

constexpr char32_t house = U'⌂';  // 0x7F

constexpr char32_t high[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç',      U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
    U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û',      U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
    U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ',      U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
    U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤',      U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
    U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├',      U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
    U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥',      U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
    U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß',      U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
    U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡',      U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
    U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Look-alike characters that Unicode keeps apart and code page 437 does not.
constexpr std::pair<char32_t, uint8_t> alternates[] = {
    {U'β', 0xE1},       // Greek beta for the German sharp s
    {U'μ', 0xE6},       // Greek mu for the micro sign
    {U'\u2126', 0xEA},  // ohm sign for Greek omega
};

constexpr std::array<char32_t, 256> to_unicode = [] {
  std::array<char32_t, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[c] = c < 0x20 ? low[c] : c < 0x7F ? char32_t(c) : c == 0x7F ? house : high[c - 0x80];
  return t;
}();

// Every character outside ASCII that has a byte, sorted for a binary search.
constexpr int glyph_count = 31 + 1 + 128;
constexpr auto from_unicode = [] {
  std::array<std::pair<char32_t, uint8_t>, glyph_count + std::size(alternates)> t{};
  size_t n = 0;
  for (int c = 1; c < 256; ++c)
    if (c < 0x20 || c >= 0x7F) t[n++] = {to_unicode[c], uint8_t(c)};
  for (const auto& a : alternates) t[n++] = a;
  std::sort(t.begin(), t.end());
  return t;
}();

static_assert(std::all_of(to_unicode.begin(), to_unicode.end(),
                          [](char32_t u) { return u < 0x10000; }));

// Appends the UTF-8 encoding of a character of the Basic Multilingual Plane, where
// every code page 437 character lies.
void append_utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

char32_t cp437_to_unicode(uint8_t c) { return to_unicode[c]; }

int unicode_to_cp437(char32_t u) {
  if (u < 0x80) return int(u);
  auto it = std::lower_bound(from_unicode.begin(), from_unicode.end(), std::pair{u, uint8_t(0)});
  return it != from_unicode.end() && it->first == u ? it->second : -1;
}

std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) append_utf8(out, c == '\n' ? U'\n' : to_unicode[static_cast<uint8_t>(c)]);
  return out;
}

std::string utf8_to_cp437(std::string_view text, bool* exact) {
  std::string out;
  bool all = true;
  for (std::size_t i = 0; i < text.size();) {
    char32_t u = 0;
    const std::size_t n = os::utf8_decode(text, i, u);
    const int b = n ? unicode_to_cp437(u) : -1;
    const bool printable = b >= 0x20 && b != 0x7F && to_unicode[b] == u;
    out += printable ? static_cast<char>(b) : '?';
    all = all && printable;
    i += n ? n : 1;
  }
  if (exact) *exact = all;
  return out;
}

}  // namespace kit
