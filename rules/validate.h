// What every validate function shares: a refused value is cleared by queueing one
// clear-field key, and the constant tables of accepted texts.
#pragma once

#include <cstdint>

#include "convert/numbering.h"
#include "kit/form.h"

// The accepted call types of a preset: "SC", "ED", "LD".
extern const char single_digit_call_type[3][4];
// The accepted covers of an acquisition authorisation: "ZONE", "AREA", "FULL", "NONE".
extern const char valid_covers[4][5];

// Makes the form's next key the clear-field key (through delete_entry).
void clear_field(Form* form);
// A key source: puts the keyboard back and returns the clear-field key.
int delete_entry(Form* form);

// A validate function's result: 1 when ok; otherwise beeps, clears the field and
// returns 0.
int16_t verdict(Form* form, bool ok);
// The verdict on whether the current field's 16-bit value lies within l.
int16_t verdict_within(Form* form, limits l);
