// The radio type table: the radio models this program knows, each with the
// channel step of its synthesiser and the band it covers.
//
// model holds model_rows rows in search order and then an ending row whose type
// code is 0. find_model looks a radio type (item 93, as the radio reports it) up
// by its type code.
#pragma once

#include <cstdint>

#include "data/records.h"

struct model_spec {
  int16_t type;  // type code; 0 ends the table
  double step;   // channel step, kHz
  double lower;  // lowest frequency covered, MHz
  double upper;  // highest frequency covered, MHz
};

constexpr int model_rows = 10;
extern const model_spec model[model_rows + 1];

// The first row whose type code is `type`, or null when no row before the ending
// row carries it (type 0 included).
const model_spec* find_model(int16_t type);
// Whether a frequency in MHz lies in the model's band, edges included, and on its
// channel raster.
bool fits_model(const model_spec& m, double mhz);
// The row of the radio type in one copy of the unit record.
const model_spec* model_of(const data_set& set, copy which);
