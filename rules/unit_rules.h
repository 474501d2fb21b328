// Validate functions of the three unit pages: "Unit Identities Page" (1), "Single
// Digit Call Numbers Page" (2) and "Acquisition Authorisation Page" (3).
//
// Each judges the field at its place in the data set's screen copy, with the
// typed value stored there (rules/validate.h), and reaches the other values of
// its entry (a group address, a preset, an authorisation) by name. Where noted,
// an accepted destination skips its other form: the cursor goes on after the
// entry's MPT 1327 ident. All limits are inclusive.
#pragma once

#include "data/records.h"
#include "rules/validate.h"

// Page 1.
// Own individual number: 20 to 89 with two-digit individual numbering, else 200 to 899.
verdict fld_validate_2(data_set& set, record_place field, rule_memory&);
// Group address number: 0, or a group number of the fleet (then skips prefix and ident).
verdict fld_validate_3_a(data_set& set, record_place field, rule_memory&);
verdict fld_validate_3_b(data_set& set, record_place field, rule_memory&);  // group address prefix, 0 to 127
// Group address ident: 2 to 8100, or 0 when the prefix before it is 0.
verdict fld_validate_3_c(data_set& set, record_place field, rule_memory&);
verdict fld_validate_88(data_set& set, record_place field, rule_memory&);   // 0, or the fleet's lowest to highest individual number
verdict fld_validate_99(data_set& set, record_place field, rule_memory&);   // 0, or item 88 to the fleet's highest individual number
verdict fld_validate_89(data_set& set, record_place field, rule_memory&);   // 0, or the fleet's lowest to highest group number
verdict fld_validate_100(data_set& set, record_place field, rule_memory&);  // 0, or item 89 to the fleet's highest group number
verdict fld_validate_105(data_set& set, record_place field, rule_memory&);  // call queue size, 1 to 19
verdict fld_validate_20(data_set& set, record_place field, rule_memory&);   // radio unit control category, 'A' to 'D'

// Page 2, per preset: call type, prefix, fleet number, number, prefix, ident.
verdict fld_validate_10(data_set& set, record_place field, rule_memory&);    // call type: one of single_digit_call_type
verdict fld_validate_10_a(data_set& set, record_place field, rule_memory&);  // prefix: 0, or 200 to 327
// Fleet number: 2001 to 6050, or 0 when the prefix before it is 0.
verdict fld_validate_10_b(data_set& set, record_place field, rule_memory&);
// Number within the fleet given by the prefix and fleet number before it: an
// individual or group number of the own fleet or of another fleet whose ident stays
// a mobile ident. An accepted destination skips the ident form that follows; all
// three of prefix, fleet and number 0 is accepted without skipping.
verdict fld_validate_10_c(data_set& set, record_place field, rule_memory&);
verdict fld_validate_10_d(data_set& set, record_place field, rule_memory&);  // MPT 1327 prefix, 0 to 127
// MPT 1327 ident: 2 to 8100, 8121 to 8180, or 0 when the prefix before it is 0.
verdict fld_validate_10_e(data_set& set, record_place field, rule_memory&);

// Page 3.
verdict fld_validate_16_a(data_set& set, record_place field, rule_memory&);  // cover: empty or one of valid_covers
// Acquisition id for the cover before it, limited by the network type and the zone
// or area field length; may first show a message on the status line.
verdict fld_validate_16_b(data_set& set, record_place field, rule_memory&);
// Home zone: 0 to 2 to the power of the zone field length, minus 1; only 0 while
// the length is not set.
verdict fld_validate_64(data_set& set, record_place field, rule_memory&);
