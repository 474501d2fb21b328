#include "convert/round.h"

#include <cmath>
#include <limits>

namespace rp {

int32_t round(double x) {
  const double y = std::trunc(x + 0.5);
  if (std::isnan(y)) return 0;
  if (y <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (y >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(y);
}

}  // namespace rp
