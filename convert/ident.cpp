#include "convert/ident.h"

#include "convert/numbering.h"
#include "data/records.h"

namespace {

int16_t fleet_word_in(const data_set& set, copy which, std::size_t offset) {
  return get_i16(set.copy_of(REC_FLEET, which) + offset);
}

// r + base(f), or -1 when f is no fleet number or the sum leaves the mobile idents.
int16_t highest_ident(int r, int16_t f) {
  if (!within(f, numbering::fleet_number)) return -1;
  const int ident = r + conv_to_base_ident(f);
  return ident > numbering::last_mobile_ident ? -1 : static_cast<int16_t>(ident);
}

// A band of in-fleet numbers: its first number maps onto the base ident.
std::optional<int16_t> number_to_ident(int16_t n, int16_t f, limits two, limits three) {
  const int base = conv_to_base_ident(f);
  for (const limits& b : {two, three}) {
    if (within(n, b)) return static_cast<int16_t>(base + n - b.lo);
  }
  return std::nullopt;
}

std::optional<int16_t> ident_to_number(int16_t ident, int16_t f, const limits& b) {
  const int d = ident - conv_to_base_ident(f);
  if (d < 0 || d > b.hi - b.lo) return std::nullopt;
  return static_cast<int16_t>(b.lo + d);
}

}  // namespace

int16_t conv_to_base_ident(int16_t f) {
  if (!within(f, numbering::fleet_number)) return 0;
  return static_cast<int16_t>((f - 2000) * 2);
}

std::optional<int16_t> base_ident_to_fleet(int16_t b) {
  const int first = numbering::fleet_number.lo - 1;  // the fleet number of base ident 0
  if (b % 2 != 0 || !within(b / 2 + first, numbering::fleet_number)) return std::nullopt;
  return static_cast<int16_t>(b / 2 + first);
}

int16_t calc_max_indiv_ident(const data_set& set, copy which) {
  const int h = fleet_word_in(set, which, fleet_field::highest_indiv);
  int r;
  if (h >= numbering::indiv_two.lo && h <= numbering::indiv_two.hi)
    r = h - numbering::indiv_two.lo;
  else if (h >= numbering::indiv_three.lo && h <= numbering::indiv_three.hi)
    r = h - numbering::indiv_three.lo;
  else
    return -1;
  return highest_ident(r, fleet_word_in(set, which, fleet_field::fleet_number));
}

int16_t calc_max_group_ident(const data_set& set, copy which) {
  const int16_t g = fleet_word_in(set, which, fleet_field::group_number);
  if (g == 0) return 0;
  const int l = fleet_word_in(set, which, fleet_field::lowest_group);
  const int h = fleet_word_in(set, which, fleet_field::highest_group);
  const auto between_bands = [](int n) {
    return n > numbering::group_two.hi && n < numbering::group_three.lo;
  };
  if (l < numbering::group_two.lo || h > numbering::group_three.hi || l > h || between_bands(l) ||
      between_bands(h))
    return -1;
  // A two-digit highest number counts from the lowest; a three-digit one from 900,
  // whatever the lowest.
  const int r = h <= numbering::group_two.hi ? h - l : h - numbering::group_three.lo;
  return highest_ident(r, g);
}

int32_t calc_power_of(int16_t base, int16_t exponent) {
  if (base <= 1 || exponent < 0) return 0;
  uint32_t p = 1;  // unsigned, so an overflow wraps as 32-bit arithmetic does
  for (int i = 0; i < exponent; ++i) p *= static_cast<uint32_t>(base);
  return static_cast<int32_t>(p);
}

std::optional<int16_t> indiv_number_to_ident(int16_t number, int16_t fleet_no) {
  return number_to_ident(number, fleet_no, numbering::indiv_two, numbering::indiv_three);
}

std::optional<int16_t> ident_to_indiv_number(int16_t ident, int16_t fleet_no, bool two_digit) {
  return ident_to_number(ident, fleet_no,
                         two_digit ? numbering::indiv_two : numbering::indiv_three);
}

std::optional<int16_t> group_number_to_ident(int16_t number, int16_t fleet_group_number) {
  return number_to_ident(number, fleet_group_number, numbering::group_two, numbering::group_three);
}

std::optional<int16_t> ident_to_group_number(int16_t ident, int16_t fleet_group_number,
                                             bool two_digit) {
  return ident_to_number(ident, fleet_group_number,
                         two_digit ? numbering::group_two : numbering::group_three);
}

std::optional<int16_t> preset_ident(const data_set& set, int16_t number, int16_t fa) {
  int16_t f = fa != 0 ? fa : fleet_word(set, fleet_field::fleet_number);
  std::optional<int16_t> ident = indiv_number_to_ident(number, f);
  if (!ident) {
    f = fa != 0 ? fa : fleet_word(set, fleet_field::group_number);
    ident = group_number_to_ident(number, f);
  }
  if (!ident || !within(f, numbering::fleet_number) || *ident > numbering::last_mobile_ident)
    return std::nullopt;
  return ident;
}

bool preset_reaches_fleet(const data_set& set, int16_t pa, int16_t fa, int16_t number) {
  const int16_t prefix = pa != 0 ? pa : fleet_word(set, fleet_field::number_prefix);
  return preset_ident(set, number, fa) && within(prefix, numbering::number_prefix);
}

int16_t get_indiv_dial_mode(const data_set& set) {
  return fleet_word(set, fleet_field::highest_indiv) > numbering::indiv_two.hi ? 3 : 2;
}

int16_t get_group_dial_mode(const data_set& set) {
  return fleet_word(set, fleet_field::highest_group) > numbering::group_two.hi ? 3 : 2;
}
