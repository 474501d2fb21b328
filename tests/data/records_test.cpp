// The records' byte layout: sizes, the radio copy behind the screen copy, and
// little-endian access at odd offsets.
#include "data/records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Records, RadioCopyFollowsScreenCopyAtRecordSize) {
  data_set set;
  struct row {
    const uint8_t* screen;
    const uint8_t* radio;
    std::size_t size, expected;
  };
  const row rows[] = {
      {set.unit[0], set.unit[1], sizeof set.unit[0], 439},
      {set.unit2[0], set.unit2[1], sizeof set.unit2[0], 80},
      {set.fleet[0], set.fleet[1], sizeof set.fleet[0], 82},
      {set.netwk[0], set.netwk[1], sizeof set.netwk[0], 948},
      {set.netwk2[0], set.netwk2[1], sizeof set.netwk2[0], 48},
  };
  for (const row& r : rows) {
    EXPECT_EQ(r.size, r.expected);
    EXPECT_EQ(r.screen + r.expected, r.radio);
  }
}

TEST(Records, RadioCopyOfAFieldIsFoundByTheRecordThatHoldsIt) {
  data_set set;
  struct row {
    const char* what;
    const void* screen;
    const uint8_t* radio;  // null: not a screen copy field
    std::size_t room;
  };
  const uint8_t elsewhere[2] = {};
  const row rows[] = {
      {"radio type, shown on a network page", set.unit[0] + unit_field::radio_type,
       set.unit[1] + unit_field::radio_type, 425},
      {"first byte of unit2", set.unit2[0], set.unit2[1], 80},
      {"last byte of fleet", set.fleet[0] + 81, set.fleet[1] + 81, 1},
      {"channel spacing", set.netwk[0] + netwk_field::channel_spacing,
       set.netwk[1] + netwk_field::channel_spacing, 658},
      {"pressel on messages", set.netwk2[0], set.netwk2[1], 48},
      {"a radio copy itself", set.netwk[1], nullptr, 0},
      {"just past a screen copy", set.fleet[0] + fleet_size, nullptr, 0},
      {"outside the data set", elsewhere, nullptr, 0},
  };
  for (const row& r : rows) {
    const radio_field f = set.radio_copy_of(r.screen);
    EXPECT_EQ(f.at, r.radio) << r.what;
    EXPECT_EQ(f.room, r.room) << r.what;
  }
}

TEST(Records, Int16AtOddOffsetsIsLittleEndian) {
  data_set set;
  // Home zone and the two odd markers of unit, and the code of authorisation 2.
  for (std::size_t off : {387u, 397u, 437u, 282u + 7 + 5}) {
    std::memset(set.unit[0], 0, unit_size);
    put_i16(&set.unit[0][off], -2);  // 0xFFFE
    EXPECT_EQ(set.unit[0][off], 0xFE) << off;
    EXPECT_EQ(set.unit[0][off + 1], 0xFF) << off;
    EXPECT_EQ(get_i16(&set.unit[0][off]), -2) << off;
    put_i16(&set.unit[0][off], 4095);
    EXPECT_EQ(set.unit[0][off], 0xFF) << off;
    EXPECT_EQ(set.unit[0][off + 1], 0x0F) << off;
    EXPECT_EQ(get_i16(&set.unit[0][off]), 4095) << off;
    EXPECT_EQ(set.unit[0][off - 1], 0) << off;
    if (off + 2 < unit_size) {
      EXPECT_EQ(set.unit[0][off + 2], 0) << off;
    }
  }
}

TEST(Records, Int32AndDoubleEncodings) {
  data_set set;
  put_i32(&set.unit[0][4], -123456789);  // serial number
  const uint8_t serial[] = {0xEB, 0x32, 0xA4, 0xF8};
  EXPECT_EQ(std::memcmp(&set.unit[0][4], serial, 4), 0);
  EXPECT_EQ(get_i32(&set.unit[0][4]), -123456789);

  put_f64(&set.netwk[0][290], 12.5);  // channel spacing
  const uint8_t spacing[] = {0, 0, 0, 0, 0, 0, 0x29, 0x40};
  EXPECT_EQ(std::memcmp(&set.netwk[0][290], spacing, 8), 0);
  put_f64(&set.netwk[0][298 + 20 + 4], 201.2125);  // block 2, receive frequency
  EXPECT_EQ(get_f64(&set.netwk[0][322]), 201.2125);
}

// A data set is a value: a copy is a data set of its own, and whatever is done
// to the copy leaves the original as it was.
TEST(Records, ACopyIsADataSetOfItsOwn) {
  data_set a;
  put_i16(&a.netwk[0][netwk_field::tc], 41);
  const data_set before = a;
  data_set b = a;
  put_i16(&b.netwk[0][netwk_field::tc], 60);
  put_i16(&b.unit[1][unit_field::serial_number], 7);
  b.take_radio_copy(REC_UNIT);
  EXPECT_EQ(a, before);
  EXPECT_NE(a, b);
  EXPECT_EQ(get_i16(&b.netwk[0][netwk_field::tc]), 60);
  EXPECT_EQ(get_i16(&b.unit[0][unit_field::serial_number]), 7);
}

}  // namespace
