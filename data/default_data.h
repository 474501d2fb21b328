// The built-in default data set. It is loaded into the screen copy at start-up
// and into the radio copy before every radio read and file load, so that whatever
// a read or an older file does not supply keeps its default value.
#pragma once

#include <cstdint>
#include <span>

#include "data/records.h"

// The five records of the default set, in the order unit, unit2, fleet, netwk,
// netwk2; every byte not named in default_data.cpp is 0.
struct default_set {
  uint8_t unit[unit_size];
  uint8_t unit2[unit2_size];
  uint8_t fleet[fleet_size];
  uint8_t netwk[netwk_size];
  uint8_t netwk2[netwk2_size];
};
extern const default_set dflt;

// Replaces one copy of all five records of a data set with default set `set`. False, with
// nothing replaced, for a set other than 1 or a value that names no copy.
bool set_default_data(data_set& data, int set, copy which);

// The bytes of a record of the default set.
std::span<const uint8_t> default_record(record_id record);
