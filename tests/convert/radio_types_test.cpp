// The radio type table: its shape, the lookup by type code, and that the default
// data set's channel blocks fit the Band III type.
#include "convert/radio_types.h"

#include <gtest/gtest.h>

#include <set>

#include "convert/round.h"
#include "data/default_data.h"

namespace {

TEST(RadioTypes, TenRowsThenTheEndingRow) {
  std::set<int16_t> codes;
  for (int i = 0; i < model_rows; ++i) {
    const model_spec& m = model[i];
    EXPECT_NE(m.type, 0) << "row " << i;
    EXPECT_TRUE(codes.insert(m.type).second) << "code " << m.type << " twice";
    EXPECT_GT(m.step, 0) << "row " << i;
    EXPECT_EQ(rp::round(m.step * 1000), m.step * 1000) << "row " << i << ": raster in whole hertz";
    EXPECT_LT(m.lower, m.upper) << "row " << i;
  }
  EXPECT_EQ(model[model_rows].type, 0);
}

TEST(RadioTypes, LookupByTypeCode) {
  for (int i = 0; i < model_rows; ++i) EXPECT_EQ(find_model(model[i].type), &model[i]);
  for (int16_t unknown :
       {int16_t{0}, int16_t{-1}, int16_t{1}, int16_t{16}, int16_t{26}, int16_t{93}})
    EXPECT_EQ(find_model(unknown), nullptr) << unknown;
}

// Every channel of the default block 1, receive and transmit, lies in the Band III
// band on its raster.
TEST(RadioTypes, DefaultChannelsFitBandThree) {
  const model_spec* m = find_model(13);
  ASSERT_NE(m, nullptr);
  const uint8_t* block = dflt.netwk + 298;
  const int first = get_i16(block), last = get_i16(block + 2);
  ASSERT_EQ(first, 1);
  ASSERT_EQ(last, 503);
  const int64_t spacing = rp::round(get_f64(dflt.netwk + 290) * 1000);
  const int64_t step = rp::round(m->step * 1000);
  const int64_t lower = rp::round(m->lower * 1e6), upper = rp::round(m->upper * 1e6);
  for (const std::size_t at : {4u, 12u}) {
    const int64_t base = rp::round(get_f64(block + at) * 1e6);
    for (int c = first; c <= last; ++c) {
      const int64_t f = base + (c - first) * spacing;
      ASSERT_TRUE(f >= lower && f <= upper && f % step == 0) << "channel " << c << " at " << f;
    }
  }
}

}  // namespace
