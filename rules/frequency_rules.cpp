#include "rules/frequency_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

#include "convert/numbering.h"
#include "convert/radio_types.h"
#include "convert/round.h"
#include "rules/field_access.h"

namespace {

using netwk_field::channel_blocks;
namespace block = netwk_field::channel_block;
using block_ranges = std::array<rule_memory::range, channel_page::blocks>;

constexpr int max_step_multiple = 254;  // a spacing is at most this many model steps
constexpr record_place channel_spacing = netwk_record + netwk_field::channel_spacing;

// Member m of stored block k, and of the block of the field.
record_place stored_block(int k, std::size_t m = block::first_channel) {
  return entry_member(netwk_record, channel_blocks, k, m);
}
int block_of(record_place field) { return entry_index(field, channel_blocks); }

using rp::hertz_of_khz, rp::hertz_of_mhz;
int32_t spacing_hertz(const data_set& set) { return hertz_of_khz(double_at(set, channel_spacing)); }

// The first row of model that a frequency fits, or -1.
int16_t identify(double mhz) {
  for (int16_t i = 0; i < model_rows; ++i)
    if (fits_model(model[i], mhz)) return i;
  return -1;
}

// The identified radio type. While none is, block 1's stored receive frequency
// identifies it as its own rule does, and the memory keeps the row found; null
// when that fits no row either.
const model_spec* identify_and_store_model(const data_set& set, rule_memory& memory) {
  if (memory.model < 0 || memory.model >= model_rows)
    memory.model = identify(double_at(set, stored_block(0, block::rx_mhz)));
  return memory.model < 0 ? nullptr : &model[memory.model];
}

// Records the range of block b whose first channel is at f hertz, and tells whether
// it lies wholly above or below the range of each block before it with at least
// one channel spacing between them. The last channel's frequency keeps to the
// 32-bit range.
bool record_range(const data_set& set, int b, block_ranges& r, int32_t f) {
  const int64_t s = spacing_hertz(set);
  const int channels = word_at(set, stored_block(b, block::last_channel)) -
                       word_at(set, stored_block(b, block::first_channel));
  const int64_t last = int64_t{f} + int64_t{channels} * s;
  const int32_t lo = f;
  const auto hi = static_cast<int32_t>(std::clamp<int64_t>(
      last, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  const auto k = static_cast<std::size_t>(b);
  r[k] = {lo, hi};
  for (std::size_t j = 0; j < k; ++j) {
    const bool above = lo > r[j].hi && lo - int64_t{r[j].hi} >= s;
    const bool below = hi < r[j].lo && r[j].lo - int64_t{hi} >= s;
    if (!above && !below) return false;
  }
  return true;
}

const char apart[] = "its channels must lie a channel spacing or more from the blocks before";

// A number of kHz or MHz as the help texts give it.
std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string band_text(const model_spec& m) {
  return number_text(m.lower) + " to " + number_text(m.upper);
}

// Any frequency but block 1's receive frequency: in the identified band and apart
// from the blocks before.
verdict further_frequency(const data_set& set, record_place field, rule_memory& memory,
                          block_ranges& r) {
  const model_spec* m = identify_and_store_model(set, memory);
  const double x = double_at(set, field);
  if (m == nullptr) return refuse("needs block 1's receive frequency in the band of a radio type");
  if (!fits_model(*m, x))
    return refuse("must lie in " + band_text(*m) + " MHz on a raster of " + number_text(m->step) +
                  " kHz");
  return judge(record_range(set, block_of(field), r, hertz_of_mhz(x)), apart);
}

// The first row of which the spacing is a whole multiple of the step.
const model_spec* row_with_multiple(double khz) {
  for (int i = 0; i < model_rows; ++i)
    for (int k = 1; k <= max_step_multiple; ++k)
      if (k * model[i].step == khz) return &model[i];
  return nullptr;
}

}  // namespace

verdict fld_validate_87(data_set& set, record_place field, rule_memory&) {
  const double x = double_at(set, field);
  const model_spec* m = row_with_multiple(x);
  if (m == nullptr)  // the typed text stays to be corrected
    return refuse("must be a whole multiple of a radio type's channel step", refusal_shown::beep);
  const int32_t s = hertz_of_khz(x), p = hertz_of_khz(m->step);
  return judge(within(s / p, field_limits::spacing_steps) && s % p == 0,
               "must be " + bound_text(field_limits::spacing_steps) + " steps of " +
                   number_text(m->step) + " kHz");
}

verdict fld_validate_86_a(data_set& set, record_place field, rule_memory&) {
  const int b = block_of(field);
  const int floor = b == 0 ? network_word(set, netwk_field::lowest_channel) - 1
                           : word_at(set, stored_block(b - 1, block::last_channel));
  const int16_t v = word_at(set, field);
  const int16_t highest = network_word(set, netwk_field::highest_channel);
  return judge(floor < v && v <= highest, "must be " + bound_text({floor + 1, highest}));
}

verdict fld_validate_86_b(data_set& set, record_place field, rule_memory&) {
  const int16_t v = word_at(set, field);
  const int16_t start = word_at(set, stored_block(block_of(field), block::first_channel));
  const int16_t highest = network_word(set, netwk_field::highest_channel);
  const std::string why = "must be " + bound_text({start, highest});
  if (v == 0) return refuse(why, refusal_shown::silent);
  return judge(v >= start && v <= highest, why);
}

verdict fld_validate_86_c1(data_set& set, record_place field, rule_memory& memory) {
  const double x = double_at(set, field);
  const int16_t row = identify(x);
  if (row < 0) return refuse("must lie in the band and on the raster of a radio type");
  memory.model = row;
  return judge(record_range(set, block_of(field), memory.receive, hertz_of_mhz(x)), apart);
}

verdict fld_validate_86_c(data_set& set, record_place field, rule_memory& memory) {
  return further_frequency(set, field, memory, memory.receive);
}

verdict fld_validate_86_d(data_set& set, record_place field, rule_memory& memory) {
  verdict v = further_frequency(set, field, memory, memory.transmit);
  if (v.ok && word_at(set, stored_block(block_of(field), block::last_channel)) ==
                  network_word(set, netwk_field::highest_channel))
    v.field = channel_spacing;
  return v;
}

// Block 1 has no block before it, so the general rule serves.
verdict fld_validate_86_d1(data_set& set, record_place field, rule_memory& memory) {
  return fld_validate_86_d(set, field, memory);
}

verdict tra_freq_val_86(data_set& set, rule_memory& memory) {
  const int16_t highest = network_word(set, netwk_field::highest_channel);
  int last = 0;
  while (last < channel_blocks.count &&
         word_at(set, stored_block(last, block::last_channel)) != highest)
    ++last;
  const auto refused_at = [](int k, std::string why) {
    verdict v = refuse(std::move(why), refusal_shown::beep);
    v.field = stored_block(k);
    return v;
  };
  if (last == channel_blocks.count)
    return refused_at(0, "no block ends at the network's highest channel, " +
                             std::to_string(highest));
  for (int k = last + 1; k < channel_blocks.count; ++k) {
    put_i16(value_at(set, stored_block(k, block::first_channel)), 0);
    put_i16(value_at(set, stored_block(k, block::last_channel)), 0);
    put_f64(value_at(set, stored_block(k, block::rx_mhz)), 0.0);
    put_f64(value_at(set, stored_block(k, block::tx_mhz)), 0.0);
  }
  for (int k = 1; k <= last; ++k) {
    const int after = word_at(set, stored_block(k - 1, block::last_channel)) + 1;
    if (word_at(set, stored_block(k, block::first_channel)) != after)
      return refused_at(k, "must start at channel " + std::to_string(after) +
                               ", one after the block before ends");
  }
  memory.model = -1;
  return accept();
}
