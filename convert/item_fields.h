// What the receive and transmit conversions and the pre-programming checks share:
// how an item's values are reached from its field, and the radio's word for an
// empty block.
//
// An item's further values are the entries after its field in the page table:
// field[1], field[2] and so on. Their data points into a record's screen copy; the
// radio copy of a value is radio_copy_of its screen data (data/records.h), in the
// record that holds it whatever page the field stands on.
#pragma once

#include <cstdint>

#include "data/catalogue_types.h"
#include "data/records.h"

// The entry of table t (in the record whose screen copy is `screen`) that starts
// at p, or -1 when p is not the start of one of its entries.
int entry_of(const void* p, const uint8_t* screen, const entry_table& t);

// The 16-bit screen value of the entry d places after field.
inline int16_t screen_word(const field_spec* field, int d = 0) { return get_i16(field[d].data); }

// The radio's start channel of an empty channel block and its pair of channels for
// the end of the non-applicable hunt channel block list.
constexpr int32_t no_block = 65535;
