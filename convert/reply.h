// The number line of the radio protocol: a radio's reply turned into a list of
// numbers (the reply value list), and values turned into the value text of a
// change command.
//
// A reply value list holds the reply's numbers in order, each at most 65535
// (negative numbers stay as read), followed by end_marker. The caller owns the
// list and passes its capacity: reply_capacity elements for an item read and the
// software version, type_reply_capacity for the radio type query.
//
// Value text is the values in decimal, one space between two, no other spaces,
// NUL-terminated; it never exceeds value_text_length characters, so that the
// programming run's command buffer also takes the "c\r" suffix and the NUL.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

constexpr int32_t end_marker = 2147483647;
constexpr std::size_t reply_capacity = 7;       // 6 values and the end marker
constexpr std::size_t type_reply_capacity = 4;  // 3 values and the end marker
using reply_values = std::array<int32_t, reply_capacity>;

constexpr std::size_t value_text_length = 17;
constexpr std::size_t command_buffer_size = 20;  // value text, "c\r" and the NUL

// Parses a reply text (everything up to and including the prompt; a NUL ends it
// early) into list. Numbers are separated by a space, after which further white
// space is skipped; the first character after a number that is not a space ends
// the list, and so does a space with no number after it: a value that is not
// there is never read as 0. Returns true with at least one value stored; false
// when the reply holds no number (only the prompt, noise, a NUL first), when a
// number is above 65535 or when the reply holds more numbers than list has room
// for, with the end marker in list[0]. Never writes past list.
bool conv_ascii_radio_data(std::string_view text, std::span<int32_t> list);

// Writes values (at least one) as value text into text, which has room for
// value_text_length characters and the NUL. Returns true; false with an empty text
// when there are no values or the text would be longer than value_text_length.
bool conv_int_to_ascii(char* text, std::span<const int32_t> values);
