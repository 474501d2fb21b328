// The data set itself: static storage for the whole run, zero until the default
// data set is loaded at start-up.
#include "data/records.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>

const uint16_t sw_version[2] = {2, 7};

std::string version_text(const uint16_t (&version)[2]) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%02u", unsigned{version[0]}, unsigned{version[1]});
  return text;
}

uint8_t unit[2][unit_size];
uint8_t unit2[2][unit2_size];
uint8_t fleet[2][fleet_size];
uint8_t netwk[2][netwk_size];
uint8_t netwk2[2][netwk2_size];

namespace {

struct record {
  uint8_t* screen;
  uint8_t* radio;
  std::size_t size;
};

// In record_id order.
const record records[] = {
    {unit[0], unit[1], unit_size},       {unit2[0], unit2[1], unit2_size},
    {fleet[0], fleet[1], fleet_size},    {netwk[0], netwk[1], netwk_size},
    {netwk2[0], netwk2[1], netwk2_size},
};

}  // namespace

int record_of(const void* screen_field) {
  // std::less orders pointers into different arrays too.
  const std::less<const void*> before;
  for (int k = 0; k < static_cast<int>(std::size(records)); ++k) {
    const record& r = records[k];
    if (!before(screen_field, r.screen) && before(screen_field, r.screen + r.size)) return k;
  }
  return -1;
}

radio_field radio_copy_of(const void* screen_field) {
  const int k = record_of(screen_field);
  if (k < 0) return {nullptr, 0};
  const record& r = records[k];
  const auto offset =
      static_cast<std::size_t>(static_cast<const uint8_t*>(screen_field) - r.screen);
  return {r.radio + offset, r.size - offset};
}

void take_radio_copy(record_id record) {
  const struct record& r = records[record];
  std::memcpy(r.screen, r.radio, r.size);
}

uint8_t* record_copy(record_id record, copy which) {
  return which == copy::screen ? records[record].screen : records[record].radio;
}

std::span<const uint8_t> screen_copy(record_id record) {
  return {records[record].screen, records[record].size};
}

records_kept::records_kept() {
  for (const record& r : records)
    for (const uint8_t* copy : {r.screen, r.radio})
      bytes_.insert(bytes_.end(), copy, copy + r.size);
}

records_kept::~records_kept() {
  const uint8_t* from = bytes_.data();
  for (const record& r : records)
    for (uint8_t* copy : {r.screen, r.radio}) {
      std::memcpy(copy, from, r.size);
      from += r.size;
    }
}
