// The data set itself: static storage for the whole run, zero until the default
// data set is loaded at start-up.
#include "data/records.h"

const uint16_t sw_version[2] = {2, 7};

uint8_t unit[2][unit_size];
uint8_t unit2[2][unit2_size];
uint8_t fleet[2][fleet_size];
uint8_t netwk[2][netwk_size];
uint8_t netwk2[2][netwk2_size];
