// The network kind of the screen copy and the widths of zone and area codes.
#include "convert/numbering.h"

#include <algorithm>

#include "data/records.h"

const network_kind* this_network(const data_set& set) { return network_kind_of(set, copy::screen); }

const network_kind* network_kind_of(const data_set& set, copy which) {
  const uint8_t* type = set.copy_of(REC_NETWK, which) + netwk_field::network_type;
  for (const network_kind& k : numbering::network_kinds)
    if (type[0] == k.type && type[1] == 0) return &k;
  return nullptr;
}

int largest_code(int bits) {
  constexpr int widest = 15;
  return bits < 0 ? -1 : (1 << std::min(bits, widest)) - 1;
}

bool fits_bits(int v, int bits) { return v >= 0 && v <= largest_code(bits); }

std::string bound_text(limits l) {
  std::string text = std::to_string(l.lo) + " to " + std::to_string(l.hi);
  if (l.step != 1) text += " in steps of " + std::to_string(l.step);
  return text;
}
