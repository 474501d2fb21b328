// Code page 437 and Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {
char32_t cp437_to_unicode(uint8_t c);
// The code page 437 byte for a Unicode character, or -1 when it has none.
int unicode_to_cp437(char32_t u);
// Code page 437 text as UTF-8, every byte the character the screen shows for it,
// except that line feeds stay line feeds.
std::string cp437_to_utf8(std::string_view text);

// UTF-8 text for the screen: each character as its code page 437 byte, '?' for
// one it has no printable byte for and for every byte that starts no character.
// exact, when given, tells whether each character came through as itself, so
// that cp437_to_utf8 gives the text back.
std::string utf8_to_cp437(std::string_view text, bool* exact = nullptr);
}  // namespace kit
