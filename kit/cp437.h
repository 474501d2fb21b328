// Code page 437 and Unicode.
#pragma once

#include <cstdint>

namespace kit {
char32_t cp437_to_unicode(uint8_t c);
// The code page 437 byte for a Unicode character, or -1 when it has none.
int unicode_to_cp437(char32_t u);
}  // namespace kit
