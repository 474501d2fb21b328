// What the receive and transmit conversions and the pre-programming checks share:
// how an item's values are reached by name (convert/item_table.h), and the radio's
// word for an empty block.
//
// The conversions read values in the screen copy and write them in the radio
// copy; a name the item does not have reads as 0 and is never written.
#pragma once

#include <cstdint>
#include <string_view>

#include "convert/item_table.h"
#include "data/records.h"

// The 16-bit screen value of the item's named value.
inline int16_t screen_word(const item_ref& item, std::string_view name = "value") {
  const uint8_t* at = item.screen(name);
  return at ? get_i16(at) : int16_t{0};
}

// The first character of the item's named text in the screen copy.
inline char screen_char(const item_ref& item, std::string_view name = "value") {
  const uint8_t* at = item.screen(name);
  return at ? static_cast<char>(*at) : '\0';
}

// The real screen value of the item's named value.
inline double screen_real(const item_ref& item, std::string_view name = "value") {
  const uint8_t* at = item.screen(name);
  return at ? get_f64(at) : 0.0;
}

// The radio's start channel of an empty channel block and its pair of channels for
// the end of the non-applicable hunt channel block list.
constexpr int32_t no_block = 65535;
