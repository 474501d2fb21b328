// What every validate function shares: a refused value is cleared by queueing one
// clear-field key; the tables of accepted texts come from convert/item_texts.h.
#pragma once

#include <cstdint>

#include "convert/item_texts.h"
#include "convert/numbering.h"
#include "kit/form.h"

// Makes the form's next key the clear-field key (through delete_entry).
void clear_field(Form* form);
// A key source: puts the keyboard back and returns the clear-field key.
int delete_entry(Form* form);

// A validate function's result: 1 when ok; otherwise beeps, clears the field and
// returns 0.
int16_t verdict(Form* form, bool ok);
// The verdict on whether the current field's 16-bit value lies within l.
int16_t verdict_within(Form* form, limits l);
