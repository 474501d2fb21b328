// The channel frequency page: its rules, reached through the catalogue's page 10
// entries, and its completion check, as verdicts on the values of a data set.
#include "rules/frequency_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "convert/radio_types.h"
#include "data/default_data.h"
#include "data/records.h"
#include "pages/catalogue.h"
#include "rules/validate.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace frequency_rules_tests {

// What a rule said of a field: accepted; refused with a beep and the field
// cleared; refused with a beep, the typed text kept; refused silently. A verdict
// that is neither (an acceptance with a reason, a refusal without one) is broken.
enum outcome { accepted, refused, kept, silent, broken };

// Page 10 fields of block n (1 to 20).
int start_of(int n) { return 4 * n - 2; }
int end_of(int n) { return 4 * n - 1; }
int rx_of(int n) { return 4 * n; }
int tx_of(int n) { return 4 * n + 1; }
constexpr int spacing_field = 1;

const field_spec* page() { return form_specs[9].fields; }

struct FrequencyRulesTest : ::testing::Test {
  data_set set;
  rule_memory memory;
  int went_on_after = -1;  // the field the cursor goes on after the last one left

  void set_network(int16_t lowest, int16_t highest) {
    put_i16(&set.netwk[0][netwk_field::lowest_channel], lowest);
    put_i16(&set.netwk[0][netwk_field::highest_channel], highest);
  }
  // Stored block k (1 to 30) in netwk.
  uint8_t* stored_block(int k) { return &set.netwk[0][netwk_field::channel_blocks.entry(k - 1)]; }

  void set_word(int field, int16_t v) { put_i16(value_in(set, page()[field]), v); }
  void set_double(int field, double v) { put_f64(value_in(set, page()[field]), v); }
  void set_block(int n, int16_t start, int16_t end) {
    set_word(start_of(n), start);
    set_word(end_of(n), end);
  }

  // Leaves field i after its value was stored, through the catalogue's rule.
  outcome leave(int i) {
    const verdict v = page()[i].rule(set, page()[i].place, memory);
    went_on_after = v.field ? field_index(form_specs[9], v.field) : i;
    if (v.ok) return v.reason.empty() ? accepted : broken;
    if (v.reason.empty()) return broken;
    switch (v.shown) {
      case refusal_shown::beep_and_clear: return refused;
      case refusal_shown::beep: return kept;
      case refusal_shown::silent: return silent;
    }
    return broken;
  }
  outcome type_word(int field, int16_t v) {
    set_word(field, v);
    return leave(field);
  }
  outcome type_double(int field, double v) {
    set_double(field, v);
    return leave(field);
  }

  // Frequencies typed one after another, each with the outcome expected.
  struct step {
    int field;
    double mhz;
    outcome expected;
  };
  void expect_steps(std::initializer_list<step> steps) {
    for (const step& s : steps)
      EXPECT_EQ(type_double(s.field, s.mhz), s.expected) << "field " << s.field << " at " << s.mhz;
  }

  int16_t identified_type() const { return memory.model < 0 ? 0 : model[memory.model].type; }
};

TEST_F(FrequencyRulesTest, ChannelSpacing) {
  const struct {
    double khz;
    outcome expected;
  } cases[] = {
      {12.5, accepted},   {6.25, accepted},  {25, accepted},
      {3175, accepted},                                      // 254 steps of 12.5 kHz
      {1587.5, accepted}, {18.75, accepted},                 // 3 steps of 6.25 kHz
      {20, kept},         {12.4, kept},      {3.125, kept},  // no whole multiple of a step
      {3187.5, kept},  // 255 steps of 12.5 kHz, 510 of 6.25 kHz
      {0, kept},          {-12.5, kept},
  };
  for (const auto& c : cases) EXPECT_EQ(type_double(spacing_field, c.khz), c.expected) << c.khz;
}

TEST_F(FrequencyRulesTest, ChannelNumbers) {
  set_network(10, 400);
  const struct {
    int field;
    int16_t value;
    outcome expected;
  } cases[] = {
      // Block 1 starts at the network's lowest channel or above.
      {start_of(1), 10, accepted},
      {start_of(1), 9, refused},
      {start_of(1), 400, accepted},
      {start_of(1), 401, refused},
      // Block 2 starts above block 1's end channel, 100.
      {start_of(2), 100, refused},
      {start_of(2), 101, accepted},
      {start_of(2), 400, accepted},
      {start_of(2), 401, refused},
      // An end channel lies from its block's start channel, 10, to the highest channel.
      {end_of(1), 10, accepted},
      {end_of(1), 9, refused},
      {end_of(1), 400, accepted},
      {end_of(1), 401, refused},
      {end_of(1), 0, silent},
  };
  for (const auto& c : cases) {
    set_block(1, 10, 100);
    EXPECT_EQ(type_word(c.field, c.value), c.expected)
        << "field " << c.field << " value " << c.value;
  }
}

TEST_F(FrequencyRulesTest, FirstReceiveFrequencyIdentifiesRadioType) {
  set_double(spacing_field, 12.5);
  set_block(1, 1, 100);
  const struct {
    double mhz;
    int16_t type;  // 0: refused
  } cases[] =
      {
          {201.2125, 13}, {201.20625, 23},  // off the 12.5 kHz raster, on the 6.25 kHz one
          {68.0, 11},     {88.0, 11},      {67.9875, 0},  {88.0125, 0},
          {174.0, 12},  // the edge of T12 and T13: the first row that holds it
          {174.0125, 13}, {225.0, 13},     {225.0125, 0}, {403.00625, 24},
          {870.0, 15},    {870.00625, 0},  {201.2126, 0},  // off every raster
          {0.0, 0},       {500.0, 0},
      };
  for (const auto& c : cases) {
    memory.model = -1;
    EXPECT_EQ(type_double(rx_of(1), c.mhz), c.type ? accepted : refused) << c.mhz;
    EXPECT_EQ(identified_type(), c.type) << c.mhz;
  }
}

TEST_F(FrequencyRulesTest, LaterFrequenciesUseTheIdentifiedBandAndRaster) {
  set_double(spacing_field, 12.5);
  set_block(1, 1, 10);
  set_block(2, 11, 20);
  ASSERT_EQ(type_double(rx_of(1), 201.2125), accepted);
  ASSERT_EQ(identified_type(), 13);
  expect_steps({
      {tx_of(1), 174.0, accepted},
      {tx_of(1), 173.9875, refused},   // T12's band, not T13's
      {tx_of(1), 193.20625, refused},  // the 6.25 kHz raster
      {tx_of(1), 225.0, accepted},
      {tx_of(1), 225.0125, refused},
      {rx_of(2), 210.0, accepted},
      {rx_of(2), 403.0, refused},
      {tx_of(2), 193.2125, accepted},
      {tx_of(2), 160.0, refused},
  });
  EXPECT_EQ(identified_type(), 13);
}

// Block 1, channels 101 to 200 at 25 kHz from 201 MHz, ends at 203.475 MHz. Block 2
// has ten channels, so its last lies 225 kHz above its first.
TEST_F(FrequencyRulesTest, ReceiveRangesStayOneSpacingApart) {
  set_double(spacing_field, 25);
  set_block(1, 101, 200);
  set_block(2, 201, 210);
  const struct {
    int32_t first_hz;
    outcome expected;
  } cases[] = {
      {203'475'000, refused},   // block 2's first on block 1's last: touching
      {203'487'500, refused},   // half a spacing above
      {203'500'000, accepted},  // one spacing above
      {201'000'000, refused},  {202'000'000, refused},  // inside
      {200'775'000, refused},                           // block 2's last on block 1's first
      {200'762'500, refused},                           // half a spacing below
      {200'750'000, accepted},                          // one spacing below
      {193'000'000, accepted},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(type_double(rx_of(1), 201.0), accepted);
    EXPECT_EQ(type_double(rx_of(2), c.first_hz / 1e6), c.expected) << c.first_hz;
  }
}

TEST_F(FrequencyRulesTest, EveryEarlierBlockIsCompared) {
  set_double(spacing_field, 12.5);
  set_block(1, 1, 10);  // 201.0 to 201.1125 MHz
  set_block(2, 11, 20);
  set_block(3, 21, 30);
  expect_steps({
      {rx_of(1), 201.0, accepted},
      {rx_of(2), 202.0, accepted},  // to 202.1125
      {rx_of(3), 202.1125, refused},
      {rx_of(3), 201.125, accepted},  // between the two
      // A refused block 2 keeps its range: block 3 is held to it.
      {rx_of(2), 201.05, refused},  // to 201.1625, inside block 1
      {rx_of(3), 201.175, accepted},
      {rx_of(3), 201.125, refused},
  });
}

// 1022 spacings of 3175 kHz from 830 MHz end beyond the 32-bit hertz range; the
// range then reaches to its top.
TEST_F(FrequencyRulesTest, RangeBeyondThirtyTwoBits) {
  set_network(1, 1023);
  set_double(spacing_field, 3175);
  set_block(1, 1, 1023);
  set_block(2, 1023, 1023);
  expect_steps(
      {{rx_of(1), 830.0, accepted}, {rx_of(2), 870.0, refused}, {rx_of(2), 806.0, accepted}});
}

TEST_F(FrequencyRulesTest, TransmitAndReceiveAreComparedApart) {
  set_double(spacing_field, 12.5);
  set_block(1, 1, 100);
  set_block(2, 101, 200);
  expect_steps({
      {rx_of(1), 201.2125, accepted},  // to 202.45 MHz
      {tx_of(1), 193.2125, accepted},  // to 194.45 MHz
      {tx_of(2), 194.45, refused},     // touches block 1's transmit range
      {tx_of(2), 201.2125, accepted},  // block 1's receive range
      {rx_of(2), 193.2125, accepted},  // block 1's transmit range
      {rx_of(2), 202.45, refused},
  });
}

TEST_F(FrequencyRulesTest, TransmitAtHighestChannelGoesBackToBlockOne) {
  set_network(1, 503);
  set_double(spacing_field, 12.5);
  set_block(1, 1, 100);
  set_block(2, 101, 503);
  ASSERT_EQ(type_double(rx_of(1), 201.2125), accepted);
  EXPECT_EQ(type_double(tx_of(1), 193.2125), accepted);
  EXPECT_EQ(went_on_after, tx_of(1));
  EXPECT_EQ(type_double(tx_of(2), 160.0), refused);
  EXPECT_EQ(went_on_after, tx_of(2));
  EXPECT_EQ(type_double(tx_of(2), 195.0), accepted);
  EXPECT_EQ(went_on_after, 1);  // the cursor goes on at block 1's start channel
  EXPECT_EQ(type_double(rx_of(2), 203.0), accepted);
  EXPECT_EQ(went_on_after, rx_of(2));
  set_block(1, 1, 503);
  EXPECT_EQ(type_double(tx_of(1), 193.2125), accepted);
  EXPECT_EQ(went_on_after, 1);
}

// With no type identified (after an accepted page, or from start), block 1's stored
// receive frequency decides the type for the other frequency fields.
TEST_F(FrequencyRulesTest, WithoutIdentifiedTypeBlockOneDecides) {
  set_network(1, 503);
  set_double(spacing_field, 12.5);
  set_block(1, 1, 100);
  set_block(2, 101, 200);
  const struct {
    double stored_rx;
    int16_t type;  // 0: the frequency is refused
  } stored[] = {{201.2125, 13}, {201.20625, 23}, {0.0, 0}, {300.0, 0}, {201.2126, 0}};
  const struct {
    int field;
    double mhz;
  } fields[] = {{tx_of(1), 193.2125}, {rx_of(2), 203.0}, {tx_of(2), 195.0}};
  for (const auto& s : stored) {
    for (const auto& f : fields) {
      // Known ranges for block 1, then no type, as after an accepted page.
      ASSERT_EQ(type_double(rx_of(1), 201.2125), accepted);
      ASSERT_EQ(type_double(tx_of(1), 193.2125), accepted);
      memory.model = -1;
      set_double(rx_of(1), s.stored_rx);
      EXPECT_EQ(type_double(f.field, f.mhz), s.type ? accepted : refused)
          << "field " << f.field << " with block 1 at " << s.stored_rx;
      EXPECT_EQ(identified_type(), s.type)
          << "field " << f.field << " with block 1 at " << s.stored_rx;
    }
  }
}

TEST_F(FrequencyRulesTest, PageCheck) {
  set_network(1, 400);
  const struct {
    std::vector<std::pair<int16_t, int16_t>> blocks;  // the rest hold leftovers
    bool ok;
    int kept;  // blocks left as they were; those after them are cleared
  } cases[] = {
      {{{100, 199}, {200, 299}, {300, 400}}, true, 3},
      {{{100, 199}, {201, 400}}, false, 2},  // a gap between blocks: cleared all the same
      {{{100, 199}, {199, 400}}, false, 2},
      {{{1, 400}}, true, 1},                  // whatever follows is cleared
      {{{100, 199}, {200, 300}}, false, 30},  // no block ends at 400: nothing is cleared
  };
  for (const auto& c : cases) {
    for (int k = 1; k <= 30; ++k) {  // leftovers from earlier editing
      put_i16(stored_block(k), static_cast<int16_t>(500 + k));
      put_i16(stored_block(k) + 2, static_cast<int16_t>(600 + k));
      put_f64(stored_block(k) + 4, 201.0);
      put_f64(stored_block(k) + 12, 193.0);
    }
    for (std::size_t k = 0; k < c.blocks.size(); ++k) {
      put_i16(stored_block(static_cast<int>(k) + 1), c.blocks[k].first);
      put_i16(stored_block(static_cast<int>(k) + 1) + 2, c.blocks[k].second);
    }
    memory.model = 2;
    EXPECT_EQ(form_specs[9].check(set, memory).ok, c.ok);
    EXPECT_EQ(memory.model, c.ok ? -1 : 2);
    for (int k = 1; k <= 30; ++k) {
      const bool cleared = get_i16(stored_block(k)) == 0 && get_i16(stored_block(k) + 2) == 0 &&
                           get_f64(stored_block(k) + 4) == 0.0 &&
                           get_f64(stored_block(k) + 12) == 0.0;
      EXPECT_EQ(cleared, k > c.kept) << "block " << k << " with " << c.blocks.size() << " blocks";
    }
  }
}

// The default data set passes every rule of the page, field by field in page order,
// and then the page check; blank fields are never validated.
TEST_F(FrequencyRulesTest, DefaultDataPassesThePage) {
  ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
  int validated = 0;
  for (int i = 0; page()[i].place; ++i) {
    const field_spec& f = page()[i];
    const bool blank = f.type == FT_DOUBLE ? get_f64(value_in(set, f)) == 0.0
                                           : get_i16(value_in(set, f)) == 0;
    if (f.rule == nullptr || blank) continue;
    EXPECT_EQ(leave(i), accepted) << "field " << i;
    ++validated;
  }
  EXPECT_EQ(validated, 5);  // the spacing and block 1's four fields
  EXPECT_EQ(identified_type(), 13);
  EXPECT_TRUE(form_specs[9].check(set, memory).ok);
  EXPECT_EQ(get_i16(stored_block(1) + 2), 503);
}

}  // namespace frequency_rules_tests
