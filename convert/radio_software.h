// The software version of the connected radio, which changes how some items are
// read and programmed. The radio link sets it when it reaches a radio (item 94).
#pragma once

#include <cstdint>

// The version the radio reported; 0 until a radio has been reached.
extern int16_t rd_sw_version;

// The earlier radio software: its presets carry two values instead of three, some
// items do not exist for it, and its lowest restricted numbers also set the fleet's
// lowest numbers.
constexpr int16_t earlier_software = 1;
inline bool earlier_radio() { return rd_sw_version == earlier_software; }
