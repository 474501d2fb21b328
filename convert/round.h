// Rounding of kHz and MHz values to whole units (hertz).
//
// Kept in namespace rp because a global round(double) would clash with the C
// library's; call it as rp::round.
#pragma once

#include <cstdint>

namespace rp {

// x + 0.5 truncated toward zero; values beyond the 32-bit range give its
// nearest end, NaN gives 0.
int32_t round(double x);

// A frequency in MHz or kHz as whole hertz.
inline int32_t hertz_of_mhz(double mhz) { return round(mhz * 1000 * 1000); }
inline int32_t hertz_of_khz(double khz) { return round(khz * 1000); }

}  // namespace rp
