// Validate functions of the three unit pages: "Unit Identities Page" (1), "Single
// Digit Call Numbers Page" (2) and "Acquisition Authorisation Page" (3).
//
// Each is called by the form with the typed value already stored in its record
// field, the field being form->curfld; neighbours are reached by their position
// relative to it (the field before, two before). It returns 1 to accept and 0 to
// refuse; a refusal beeps and queues one clear-field key, and the form puts the
// previous value back. Where noted, an acceptance adds 2 to form->curfld so that
// the cursor skips the two fields that follow. All limits are inclusive. The
// fleet and network values come from the screen copy of the records.
#pragma once

#include <cstdint>

#include "kit/form.h"

// Page 1.
// Own individual number: 20 to 89 with two-digit individual numbering, else 200 to 899.
int16_t fld_validate_2(Form* form);
// Group address number: 0, or a group number of the fleet (then skips prefix and ident).
int16_t fld_validate_3_a(Form* form);
int16_t fld_validate_3_b(Form* form);  // group address prefix, 0 to 127
// Group address ident: 2 to 8100, or 0 when the prefix before it is 0.
int16_t fld_validate_3_c(Form* form);
int16_t fld_validate_88(Form* form);   // 0, or the fleet's lowest to highest individual number
int16_t fld_validate_99(Form* form);   // 0, or item 88 to the fleet's highest individual number
int16_t fld_validate_89(Form* form);   // 0, or the fleet's lowest to highest group number
int16_t fld_validate_100(Form* form);  // 0, or item 89 to the fleet's highest group number
int16_t fld_validate_105(Form* form);  // call queue size, 1 to 19
int16_t fld_validate_20(Form* form);   // radio unit control category, 'A' to 'D'

// Page 2, per preset: call type, prefix, fleet number, number, prefix, ident.
int16_t fld_validate_10(Form* form);    // call type: one of single_digit_call_type
int16_t fld_validate_10_a(Form* form);  // prefix: 0, or 200 to 327
// Fleet number: 2001 to 6050, or 0 when the prefix before it is 0.
int16_t fld_validate_10_b(Form* form);
// Number within the fleet given by the prefix and fleet number before it: an
// individual or group number of the own fleet or of another fleet whose ident stays
// a mobile ident. An accepted destination skips the ident form that follows; all
// three of prefix, fleet and number 0 is accepted without skipping.
int16_t fld_validate_10_c(Form* form);
int16_t fld_validate_10_d(Form* form);  // MPT 1327 prefix, 0 to 127
// MPT 1327 ident: 2 to 8100, 8121 to 8180, or 0 when the prefix before it is 0.
int16_t fld_validate_10_e(Form* form);

// Page 3.
int16_t fld_validate_16_a(Form* form);  // cover: empty or one of valid_covers
// Acquisition id for the cover before it, limited by the network type and the zone
// or area field length; may first show a message on the status line.
int16_t fld_validate_16_b(Form* form);
// Home zone: 0 to 2 to the power of the zone field length, minus 1; only 0 while
// the length is not set.
int16_t fld_validate_64(Form* form);
