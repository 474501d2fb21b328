// The records' byte layout: sizes, the radio copy behind the screen copy, and
// little-endian access at odd offsets.
#include "data/records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Records, RadioCopyFollowsScreenCopyAtRecordSize) {
  struct row {
    const uint8_t* screen;
    const uint8_t* radio;
    std::size_t size, expected;
  };
  const row rows[] = {
      {global_records.unit[0], global_records.unit[1], sizeof global_records.unit[0], 439},      {global_records.unit2[0], global_records.unit2[1], sizeof global_records.unit2[0], 80},
      {global_records.fleet[0], global_records.fleet[1], sizeof global_records.fleet[0], 82},    {global_records.netwk[0], global_records.netwk[1], sizeof global_records.netwk[0], 948},
      {global_records.netwk2[0], global_records.netwk2[1], sizeof global_records.netwk2[0], 48},
  };
  for (const row& r : rows) {
    EXPECT_EQ(r.size, r.expected);
    EXPECT_EQ(r.screen + r.expected, r.radio);
  }
}

TEST(Records, RadioCopyOfAFieldIsFoundByTheRecordThatHoldsIt) {
  struct row {
    const char* what;
    const void* screen;
    const uint8_t* radio;  // null: not a screen copy field
    std::size_t room;
  };
  const uint8_t elsewhere[2] = {};
  const row rows[] = {
      {"radio type, shown on a network page", global_records.unit[0] + unit_field::radio_type,
       global_records.unit[1] + unit_field::radio_type, 425},
      {"first byte of unit2", global_records.unit2[0], global_records.unit2[1], 80},
      {"last byte of fleet", global_records.fleet[0] + 81, global_records.fleet[1] + 81, 1},
      {"channel spacing", global_records.netwk[0] + netwk_field::channel_spacing,
       global_records.netwk[1] + netwk_field::channel_spacing, 658},
      {"pressel on messages", global_records.netwk2[0], global_records.netwk2[1], 48},
      {"a radio copy itself", global_records.netwk[1], nullptr, 0},
      {"just past a screen copy", global_records.fleet[0] + fleet_size, nullptr, 0},
      {"outside the data set", elsewhere, nullptr, 0},
  };
  for (const row& r : rows) {
    const radio_field f = global_records.radio_copy_of(r.screen);
    EXPECT_EQ(f.at, r.radio) << r.what;
    EXPECT_EQ(f.room, r.room) << r.what;
  }
}

TEST(Records, Int16AtOddOffsetsIsLittleEndian) {
  // Home zone and the two odd markers of unit, and the code of authorisation 2.
  for (std::size_t off : {387u, 397u, 437u, 282u + 7 + 5}) {
    std::memset(global_records.unit[0], 0, unit_size);
    put_i16(&global_records.unit[0][off], -2);  // 0xFFFE
    EXPECT_EQ(global_records.unit[0][off], 0xFE) << off;
    EXPECT_EQ(global_records.unit[0][off + 1], 0xFF) << off;
    EXPECT_EQ(get_i16(&global_records.unit[0][off]), -2) << off;
    put_i16(&global_records.unit[0][off], 4095);
    EXPECT_EQ(global_records.unit[0][off], 0xFF) << off;
    EXPECT_EQ(global_records.unit[0][off + 1], 0x0F) << off;
    EXPECT_EQ(get_i16(&global_records.unit[0][off]), 4095) << off;
    EXPECT_EQ(global_records.unit[0][off - 1], 0) << off;
    if (off + 2 < unit_size) {
      EXPECT_EQ(global_records.unit[0][off + 2], 0) << off;
    }
  }
}

TEST(Records, Int32AndDoubleEncodings) {
  put_i32(&global_records.unit[0][4], -123456789);  // serial number
  const uint8_t serial[] = {0xEB, 0x32, 0xA4, 0xF8};
  EXPECT_EQ(std::memcmp(&global_records.unit[0][4], serial, 4), 0);
  EXPECT_EQ(get_i32(&global_records.unit[0][4]), -123456789);

  put_f64(&global_records.netwk[0][290], 12.5);  // channel spacing
  const uint8_t spacing[] = {0, 0, 0, 0, 0, 0, 0x29, 0x40};
  EXPECT_EQ(std::memcmp(&global_records.netwk[0][290], spacing, 8), 0);
  put_f64(&global_records.netwk[0][298 + 20 + 4], 201.2125);  // block 2, receive frequency
  EXPECT_EQ(get_f64(&global_records.netwk[0][322]), 201.2125);
}

}  // namespace
