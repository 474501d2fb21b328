#include "convert/radio_types.h"

#include "convert/round.h"
#include "data/records.h"

// The 12.5 kHz models come before the 6.25 kHz models of the same band, so a
// frequency on the coarser raster identifies the coarser model. T12 and T13 share
// the edge at 174 MHz, which therefore identifies T12.
const model_spec model[model_rows + 1] = {
    {11, 12.5, 68.0, 88.0},    // VHF low band
    {12, 12.5, 146.0, 174.0},  // VHF high band
    {13, 12.5, 174.0, 225.0},  // Band III
    {14, 12.5, 403.0, 470.0},  // UHF
    {15, 12.5, 806.0, 870.0},  // 800 MHz trunking band
    {21, 6.25, 68.0, 88.0},    // the same bands on the 6.25 kHz raster
    {22, 6.25, 146.0, 174.0}, {23, 6.25, 174.0, 225.0}, {24, 6.25, 403.0, 470.0},
    {25, 6.25, 806.0, 870.0}, {0, 0.0, 0.0, 0.0},
};

const model_spec* find_model(int16_t type) {
  for (const model_spec* m = model; m->type != 0; ++m)
    if (m->type == type) return m;
  return nullptr;
}

const model_spec* model_of(const data_set& set, copy which) {
  return find_model(get_i16(set.copy_of(REC_UNIT, which) + unit_field::radio_type));
}

bool fits_model(const model_spec& m, double mhz) {
  return m.lower <= mhz && mhz <= m.upper && rp::hertz_of_mhz(mhz) % rp::hertz_of_khz(m.step) == 0;
}
