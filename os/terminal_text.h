// Text from outside (file names, fields of a file, a device's names) as it may go
// to a terminal: no byte of it may be taken as a control code there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace os {

// The UTF-8 character at text[at]: its length with u set, or 0 when no character
// starts there (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t utf8_decode(std::string_view text, std::size_t at, char32_t& u);

// text with every byte that is no printable character shown as '?': the control
// characters (ESC among them, and the C1 controls such as U+009B) and every byte
// that starts no UTF-8 character. Printable characters are kept, so its length in
// bytes is text's.
std::string masked(std::string_view text);

}  // namespace os
