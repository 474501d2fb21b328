// Reading the fields of a form around its current field, for the validate and
// help functions.
//
// One sign convention throughout: d is the distance from the current field in the
// form's table, 0 the current field, -1 the field before it, 1 the field after it.
// The caller keeps current + d inside the table; an item's further values follow
// its own field, so a rule of a further value reads the values before it with a
// negative d.
#pragma once

#include <cstdint>

#include "data/records.h"
#include "kit/form.h"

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
