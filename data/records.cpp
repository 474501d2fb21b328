#include "data/records.h"

#include <cstdio>
#include <cstring>
#include <functional>

const uint16_t sw_version[2] = {2, 7};

std::string version_text(const uint16_t (&version)[2]) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%02u", unsigned{version[0]}, unsigned{version[1]});
  return text;
}

uint8_t* data_set::copy_of(record_id record, copy which) {
  const std::size_t c = index_of(which);
  switch (record) {
    case REC_UNIT: return unit[c];
    case REC_UNIT2: return unit2[c];
    case REC_FLEET: return fleet[c];
    case REC_NETWK: return netwk[c];
    case REC_NETWK2: return netwk2[c];
  }
  return nullptr;
}

const uint8_t* data_set::copy_of(record_id record, copy which) const {
  return const_cast<data_set*>(this)->copy_of(record, which);
}

std::span<const uint8_t> data_set::screen(record_id record) const {
  return {copy_of(record, copy::screen), record_size(record)};
}

void data_set::take_radio_copy(record_id record) {
  std::memcpy(copy_of(record, copy::screen), copy_of(record, copy::radio), record_size(record));
}

int data_set::record_of(const void* screen_field) const {
  // std::less orders pointers into different arrays too.
  const std::less<const void*> before;
  for (record_id r : all_records) {
    const uint8_t* at = copy_of(r, copy::screen);
    if (!before(screen_field, at) && before(screen_field, at + record_size(r))) return r;
  }
  return -1;
}

radio_field data_set::radio_copy_of(const void* screen_field) {
  const int r = record_of(screen_field);
  if (r < 0) return {nullptr, 0};
  const auto record = static_cast<record_id>(r);
  const auto offset = static_cast<std::size_t>(static_cast<const uint8_t*>(screen_field) -
                                               copy_of(record, copy::screen));
  return {copy_of(record, copy::radio) + offset, record_size(record) - offset};
}
