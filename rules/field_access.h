// Reading the fields of a form around its current field, for the validate and
// help functions.
//
// One sign convention throughout: d is the distance from the current field in the
// form's table, 0 the current field, -1 the field before it, 1 the field after it.
// The caller keeps current + d inside the table; an item's further values follow
// its own field, so a rule of a further value reads the values before it with a
// negative d.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/records.h"
#include "kit/form.h"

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

// The value at a place of a copy of the data set's records.
inline uint8_t* value_at(data_set& set, record_place p, copy which = copy::screen) {
  return set.copy_of(p.record, which) + p.at;
}
inline const uint8_t* value_at(const data_set& set, record_place p, copy which = copy::screen) {
  return set.copy_of(p.record, which) + p.at;
}

// The record position that the field at distance d edits.
inline const void* field_data(const Form* form, int d = 0) {
  return form->fields[form->curfld + d].data;
}

// The field's value as a 16-bit number, a text, its first character and a double.
inline int16_t field_value(const Form* form, int d = 0) { return get_i16(field_data(form, d)); }
inline const char* field_text(const Form* form, int d = 0) {
  return static_cast<const char*>(field_data(form, d));
}
inline char field_char(const Form* form, int d = 0) { return *field_text(form, d); }
inline double field_double(const Form* form, int d = 0) { return get_f64(field_data(form, d)); }

// Whether the current field edits the record position p.
inline bool edits(const Form* form, const void* p) { return field_data(form) == p; }
