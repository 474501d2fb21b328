#include "data/default_data.h"

#include <array>
#include <bit>
#include <cstring>
#include <span>

namespace {

constexpr int16_t marker = 4095;

constexpr void set16(uint8_t* rec, std::size_t off, int16_t v) {
  rec[off] = static_cast<uint8_t>(v);
  rec[off + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

constexpr void set_f64(uint8_t* rec, std::size_t off, double v) {
  const auto bytes = std::bit_cast<std::array<uint8_t, 8>>(v);
  for (std::size_t i = 0; i < bytes.size(); ++i) rec[off + i] = bytes[i];
}

constexpr void set_text(uint8_t* rec, std::size_t off, const char* text) {
  for (std::size_t i = 0; text[i] != '\0'; ++i) rec[off + i] = static_cast<uint8_t>(text[i]);
}

constexpr void set_unit(uint8_t* u) {
  set16(u, 0, 4);                                                 // manufacturer code
  set16(u, 16, 200);                                              // own individual number
  set_text(u, 78, "A");                                           // radio unit control category
  set16(u, 84, 1);                                                // PSTN calls allowed
  set16(u, 86, 1);                                                // call queue size
  for (int k = 0; k < 15; ++k) set_text(u, 282 + 7 * k, "NONE");  // authorisations
  set16(u, 387, 1);                                               // home zone
  for (std::size_t off : {88, 280, 397, 437}) set16(u, off, marker);
}

constexpr void set_unit2(uint8_t* u2) {
  for (int k = 0; k < 10; ++k) set_text(u2, 4 * k, "SC");  // preset call types
  set16(u2, unit2_field::lowest_indiv, 200);
  set16(u2, unit2_field::highest_indiv, 899);
  set16(u2, unit2_field::lowest_group, 900);
  set16(u2, unit2_field::highest_group, 998);
  set16(u2, 76, 1);  // item 95
  set16(u2, 78, 1);
}

constexpr void set_fleet(uint8_t* f) {
  set16(f, fleet_field::number_prefix, 200);
  set16(f, fleet_field::fleet_number, 2001);
  set16(f, fleet_field::lowest_indiv, 200);
  set16(f, fleet_field::highest_indiv, 899);
  set16(f, fleet_field::group_number, 2351);
  set16(f, fleet_field::lowest_group, 900);
  set16(f, fleet_field::highest_group, 998);
  set16(f, 20, 1);  // PTT initiates call
  set16(f, 40, marker);
  set16(f, 80, marker);
}

constexpr void set_netwk(uint8_t* n) {
  set_text(n, 0, "N");                                        // type of network
  set16(n, 2, 1);                                             // network identity code
  set16(n, 4, 3);                                             // zone field length
  set16(n, 6, 7);                                             // area field length
  set16(n, 10, 1);                                            // ACKB facility supported
  set16(n, 20, 1);                                            // lowest channel
  set16(n, 22, 503);                                          // highest channel
  set16(n, 24, 1);                                            // suppress comprehensive hunt
  set16(n, 26, 32);                                           // normal hunt channels programmed
  for (int k = 0; k < 32; ++k) set_text(n, 38 + 4 * k, "C");  // hunt channel types
  for (int k = 0; k < 8; ++k) set16(n, 166 + 4 * k, 32);
  constexpr int16_t timers[] = {60, 60, 60, 7, 5, 60, 60, 2, 2, 5, 60, 103, 60};
  for (std::size_t i = 0; i < std::size(timers); ++i) set16(n, 208 + 2 * i, timers[i]);
  constexpr int16_t errors[] = {20, 6, 15, 54, 1, 1, 6, 2, 4, 3, 1, 3, 3, 5, 16, 4, 8, 4};
  for (std::size_t i = 0; i < std::size(errors); ++i) set16(n, 244 + 2 * i, errors[i]);
  set_f64(n, 290, 12.5);  // channel spacing, kHz
  set16(n, 298, 1);       // block 1: first and last channel, rx and tx MHz
  set16(n, 300, 503);
  set_f64(n, 302, 201.2125);
  set_f64(n, 310, 193.2125);
  for (std::size_t off : {18, 36, 206, 242, 288, 906, 946}) set16(n, off, marker);
}

constexpr void set_netwk2(uint8_t* n2) {
  for (std::size_t off : {0, 2, 4, 6}) set16(n2, off, 1);  // message counts, time units
}

constexpr default_set make_default_set() {
  default_set d{};
  set_unit(d.unit);
  set_unit2(d.unit2);
  set_fleet(d.fleet);
  set_netwk(d.netwk);
  set_netwk2(d.netwk2);
  return d;
}

}  // namespace

extern constexpr default_set dflt = make_default_set();

// The default set has exactly the records' sizes, so it always fits.
static_assert(sizeof dflt.unit == unit_size && sizeof dflt.unit2 == unit2_size &&
              sizeof dflt.fleet == fleet_size && sizeof dflt.netwk == netwk_size &&
              sizeof dflt.netwk2 == netwk2_size);

int16_t set_default_data(int set, int copy) {
  if (set != 1 || copy < 0 || copy > 1) return 0;
  std::memcpy(unit[copy], dflt.unit, unit_size);
  std::memcpy(unit2[copy], dflt.unit2, unit2_size);
  std::memcpy(fleet[copy], dflt.fleet, fleet_size);
  std::memcpy(netwk[copy], dflt.netwk, netwk_size);
  std::memcpy(netwk2[copy], dflt.netwk2, netwk2_size);
  return 1;
}
