// MPT 1327 ident arithmetic: how the fleet-based numbers of the pages (number
// prefix, fleet number, short individual and group numbers) map onto MPT 1327
// prefixes and 13-bit idents, and the limits that follow from a fleet record.
//
// Numbers in, numbers out; nothing here shows a message.
#pragma once

#include <cstdint>
#include <optional>

#include "data/records.h"

// Base ident of fleet number f: (f - 2000) * 2 for 2001 to 6050, else 0.
int16_t conv_to_base_ident(int16_t f);
// The fleet number whose base ident is b; none when b is no base ident (odd, or
// outside 2 to 8100).
std::optional<int16_t> base_ident_to_fleet(int16_t b);

// Highest individual ident of the fleet in the given copy of the fleet record,
// or -1 when its fleet number or highest individual number allows none.
int16_t calc_max_indiv_ident(const data_set& set, copy which);
// Highest group ident of the fleet in the given copy, 0 when the fleet has no
// fleet group number, or -1 when its group numbers allow none.
int16_t calc_max_group_ident(const data_set& set, copy which);

// base to the power exponent in 32-bit arithmetic; 0 for base <= 1 or a negative
// exponent, 1 for exponent 0.
int32_t calc_power_of(int16_t base, int16_t exponent);

// In-fleet numbers and idents. The base ident of an invalid fleet number is 0 and
// is used as such; no value means the number or ident lies outside the bands
// (individual 20 to 89 and 200 to 899, group 90 to 99 and 900 to 998).
std::optional<int16_t> indiv_number_to_ident(int16_t number, int16_t fleet_no);
std::optional<int16_t> ident_to_indiv_number(int16_t ident, int16_t fleet_no, bool two_digit);
std::optional<int16_t> group_number_to_ident(int16_t number, int16_t fleet_group_number);
std::optional<int16_t> ident_to_group_number(int16_t ident, int16_t fleet_group_number,
                                             bool two_digit);

// A preset in fleet form, from the screen copy's fleet: the ident its number calls,
// as an individual number of fleet fa, or of the own fleet when fa is 0, else as a
// group number of fleet fa, or of the fleet group number when fa is 0. None when
// the number lies in no band, that fleet is no fleet number or the ident is no
// mobile ident.
std::optional<int16_t> preset_ident(const data_set& set, int16_t number, int16_t fa);
// Whether a fleet-form preset with prefix pa (the own number prefix when 0), fleet
// fa and number calls an ident: preset_ident has one and the prefix is a number
// prefix.
bool preset_reaches_fleet(const data_set& set, int16_t pa, int16_t fa, int16_t number);

// Numbering width in digits (2 or 3) of the screen copy's individual and group
// numbers, from its highest individual number (above 89: 3) and highest group
// number (above 99: 3).
int16_t get_indiv_dial_mode(const data_set& set);
int16_t get_group_dial_mode(const data_set& set);
