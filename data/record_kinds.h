// What the item table says of a value besides its place: how it is held in its
// record, and the group of records its item belongs to. The screen's form fields
// have types of their own (kit/form_types.h); these know nothing of the screen.
#pragma once

#include <cstdint>

// How a value is held in its record: a 16-bit or 32-bit integer, a double, a
// text, or a yes/no word.
enum value_type : uint8_t { VT_INT16, VT_INT32, VT_DOUBLE, VT_TEXT, VT_YESNO };

// The groups of records, and of the pages that show them: the unit records, the
// fleet record and the network records. A read asks for an item with its group.
enum : int16_t { GROUP_UNIT = 1, GROUP_FLEET = 2, GROUP_NETWORK = 3 };
