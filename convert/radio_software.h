// The software of the connected radio, which changes how some items are read and
// programmed: the version the radio reported (item 94) when the link reached it.
#pragma once

#include <cstdint>

// The earlier radio software: its presets carry two values instead of three, some
// items do not exist for it, and its lowest restricted numbers also set the fleet's
// lowest numbers.
constexpr int16_t earlier_software = 1;

struct radio_software {
  int16_t version = 0;  // 0 until a radio has been reached
  bool earlier() const { return version == earlier_software; }
};
