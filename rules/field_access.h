// Where a page field's value lies in a data set, and reading it there by name:
// its record and offset, or a member of the same or another entry of the table it
// lies in (the prefix of the preset whose fleet number is judged, the last channel
// of the block before).
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/records.h"

// Where a page field's value lies in a data set: its record and its offset there.
struct record_place {
  record_id record = REC_UNIT;
  int16_t at = -1;  // -1: no place, as the end entry of a field table has
  constexpr explicit operator bool() const { return at >= 0; }
  constexpr bool operator==(const record_place&) const = default;
};
// The place `d` bytes further into the record: a member of an entry.
constexpr record_place operator+(record_place p, std::size_t d) {
  return {p.record, static_cast<int16_t>(static_cast<std::size_t>(p.at) + d)};
}
// The start of each record.
constexpr record_place unit_record{REC_UNIT, 0}, unit2_record{REC_UNIT2, 0},
    fleet_record{REC_FLEET, 0}, netwk_record{REC_NETWK, 0}, netwk2_record{REC_NETWK2, 0};

// The index of the entry of table t (of the place's record) that the place lies in.
constexpr int entry_index(record_place p, const entry_table& t) {
  return static_cast<int>((static_cast<std::size_t>(p.at) - t.at) / t.size);
}
// Member m of entry k of table t, in the place's record.
constexpr record_place entry_member(record_place p, const entry_table& t, int k, std::size_t m) {
  return record_place{p.record, 0} + (t.entry(k) + m);
}
// Member m of the entry of table t that the place lies in.
constexpr record_place same_entry(record_place p, const entry_table& t, std::size_t m) {
  return entry_member(p, t, entry_index(p, t), m);
}

// The value at a place of a copy of the data set's records.
inline uint8_t* value_at(data_set& set, record_place p, copy which = copy::screen) {
  return set.copy_of(p.record, which) + p.at;
}
inline const uint8_t* value_at(const data_set& set, record_place p, copy which = copy::screen) {
  return set.copy_of(p.record, which) + p.at;
}

// The screen copy's value at a place as a 16-bit number, a text, its first
// character and a double.
inline int16_t word_at(const data_set& set, record_place p) { return get_i16(value_at(set, p)); }
inline const char* text_at(const data_set& set, record_place p) {
  return reinterpret_cast<const char*>(value_at(set, p));
}
inline char char_at(const data_set& set, record_place p) { return *text_at(set, p); }
inline double double_at(const data_set& set, record_place p) { return get_f64(value_at(set, p)); }
