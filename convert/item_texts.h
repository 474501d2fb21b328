// The texts an item's fields may hold, in the order of the radio's codes: the call
// types of a preset (the index of a text is its call type code) and the covers of
// an acquisition authorisation.
#pragma once

#include <cstdint>

// "SC" normal speech call, "ED" enter and "LD" leave the despatcher queue. A call
// type code from the table's size up to call_type_codes - 1 stands for no call type.
extern const char single_digit_call_type[3][4];
constexpr int call_type_codes = 6;

// "ZONE", "AREA", "FULL", "NONE", and the radio's code of each.
extern const char valid_covers[4][5];
constexpr int16_t cover_codes[4] = {2, 4, 1, 0};
