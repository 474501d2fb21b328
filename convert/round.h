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

}  // namespace rp
