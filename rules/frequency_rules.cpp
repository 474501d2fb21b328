#include "rules/frequency_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>

#include "convert/numbering.h"
#include "convert/radio_types.h"
#include "convert/round.h"
#include "data/records.h"
#include "rules/field_access.h"
#include "rules/validate.h"

namespace {

// The stored blocks, and the first of them as the page shows them.
using netwk_field::channel_blocks;
namespace block = netwk_field::channel_block;
using channel_page::block_fields;
using channel_page::first_block_field;
constexpr int page_blocks = channel_page::blocks;

constexpr int max_step_multiple = 254;  // a spacing is at most this many model steps

// Receive and transmit frequency of the first and last channel of each block, in
// hertz, as last entered.
int32_t blk_rx_freq_lo[page_blocks], blk_rx_freq_hi[page_blocks];
int32_t blk_tx_freq_lo[page_blocks], blk_tx_freq_hi[page_blocks];

struct ranges {
  int32_t* lo;
  int32_t* hi;
};
constexpr ranges receive{blk_rx_freq_lo, blk_rx_freq_hi};
constexpr ranges transmit{blk_tx_freq_lo, blk_tx_freq_hi};

uint8_t* stored_block(int k) { return &global_records.netwk[0][channel_blocks.entry(k)]; }

using rp::hertz_of_khz, rp::hertz_of_mhz;
int32_t spacing_hertz() { return hertz_of_khz(get_f64(&global_records.netwk[0][netwk_field::channel_spacing])); }

// The first row of model that a frequency fits, or -1.
int16_t identify(double mhz) {
  for (int16_t i = 0; i < model_rows; ++i)
    if (fits_model(model[i], mhz)) return i;
  return -1;
}

// The identified radio type. While none is, block 1's stored receive frequency
// identifies it as its own rule does, and the row found is stored in model_index;
// null when that fits no row either.
const model_spec* identify_and_store_model() {
  if (model_index < 0 || model_index >= model_rows)
    model_index = identify(get_f64(stored_block(0) + block::rx_mhz));
  return model_index < 0 ? nullptr : &model[model_index];
}

// The field's value and those of block b on the form.
int block_of(const Form* form) { return (form->curfld - first_block_field) / block_fields; }
int16_t start_channel(const Form* form, int b) {
  return get_i16(form->fields[first_block_field + block_fields * b].data);
}
int16_t end_channel(const Form* form, int b) {
  return get_i16(form->fields[first_block_field + block_fields * b + 1].data);
}

// Records the range of block b whose first channel is at f hertz, and tells whether
// it lies wholly above or below the range of each block before it with at least
// one channel spacing between them. The last channel's frequency keeps to the
// 32-bit range.
bool record_range(const Form* form, ranges r, int32_t f) {
  const int b = block_of(form);
  const int64_t s = spacing_hertz();
  const int64_t last = int64_t{f} + int64_t{end_channel(form, b) - start_channel(form, b)} * s;
  const int32_t lo = f;
  const auto hi = static_cast<int32_t>(std::clamp<int64_t>(
      last, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  r.lo[b] = lo;
  r.hi[b] = hi;
  for (int j = 0; j < b; ++j) {
    const bool above = lo > r.hi[j] && lo - int64_t{r.hi[j]} >= s;
    const bool below = hi < r.lo[j] && r.lo[j] - int64_t{hi} >= s;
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
int16_t further_frequency(Form* form, ranges r) {
  const model_spec* m = identify_and_store_model();
  const double x = field_double(form);
  if (m == nullptr)
    return verdict(form, false, "needs block 1's receive frequency in the band of a radio type");
  if (!fits_model(*m, x))
    return verdict(form, false,
                   "must lie in " + band_text(*m) + " MHz on a raster of " + number_text(m->step) +
                       " kHz");
  return verdict(form, record_range(form, r, hertz_of_mhz(x)), apart);
}

// The first row of which the spacing is a whole multiple of the step.
const model_spec* row_with_multiple(double khz) {
  for (int i = 0; i < model_rows; ++i)
    for (int k = 1; k <= max_step_multiple; ++k)
      if (k * model[i].step == khz) return &model[i];
  return nullptr;
}

}  // namespace

int16_t fld_validate_87(Form* form) {
  const double x = field_double(form);
  const model_spec* m = row_with_multiple(x);
  if (m == nullptr)  // the typed text stays to be corrected
    return refuse_keeping_text(true, "must be a whole multiple of a radio type's channel step");
  const int32_t s = hertz_of_khz(x), p = hertz_of_khz(m->step);
  return verdict(form, within(s / p, field_limits::spacing_steps) && s % p == 0,
                 "must be " + bound_text(field_limits::spacing_steps) + " steps of " +
                     number_text(m->step) + " kHz");
}

int16_t fld_validate_86_a(Form* form) {
  const int b = block_of(form);
  const int floor =
      b == 0 ? network_word(global_records, netwk_field::lowest_channel) - 1 : end_channel(form, b - 1);
  const int16_t v = field_value(form);
  const int16_t highest = network_word(global_records, netwk_field::highest_channel);
  return verdict(form, floor < v && v <= highest, "must be " + bound_text({floor + 1, highest}));
}

int16_t fld_validate_86_b(Form* form) {
  const int16_t v = field_value(form);
  const int16_t start = start_channel(form, block_of(form));
  const int16_t highest = network_word(global_records, netwk_field::highest_channel);
  const std::string why = "must be " + bound_text({start, highest});
  if (v == 0) return refuse_keeping_text(false, why);
  return verdict(form, v >= start && v <= highest, why);
}

int16_t fld_validate_86_c1(Form* form) {
  const double x = field_double(form);
  const int16_t row = identify(x);
  if (row < 0) return verdict(form, false, "must lie in the band and on the raster of a radio type");
  model_index = row;
  return verdict(form, record_range(form, receive, hertz_of_mhz(x)), apart);
}

int16_t fld_validate_86_c(Form* form) { return further_frequency(form, receive); }

int16_t fld_validate_86_d(Form* form) {
  if (!further_frequency(form, transmit)) return 0;
  if (end_channel(form, block_of(form)) == network_word(global_records, netwk_field::highest_channel))
    form->curfld = 1;
  return 1;
}

// Block 1 has no block before it, so the general rule serves.
int16_t fld_validate_86_d1(Form* form) { return fld_validate_86_d(form); }

int16_t tra_freq_val_86(Form*) {
  const int16_t highest = network_word(global_records, netwk_field::highest_channel);
  int last = 0;
  while (last < channel_blocks.count &&
         get_i16(stored_block(last) + block::last_channel) != highest)
    ++last;
  if (last == channel_blocks.count)
    return refuse_page(stored_block(0),
                       "no block ends at the network's highest channel, " +
                           std::to_string(highest));
  for (int k = last + 1; k < channel_blocks.count; ++k) {
    put_i16(stored_block(k) + block::first_channel, 0);
    put_i16(stored_block(k) + block::last_channel, 0);
    put_f64(stored_block(k) + block::rx_mhz, 0.0);
    put_f64(stored_block(k) + block::tx_mhz, 0.0);
  }
  for (int k = 1; k <= last; ++k) {
    const int after = get_i16(stored_block(k - 1) + block::last_channel) + 1;
    if (get_i16(stored_block(k) + block::first_channel) != after)
      return refuse_page(stored_block(k), "must start at channel " + std::to_string(after) +
                                              ", one after the block before ends");
  }
  model_index = -1;
  return 1;
}

struct fresh_frequency_rules::memory {
  int16_t model;
  std::array<int32_t, page_blocks> rx_lo, rx_hi, tx_lo, tx_hi;
};

fresh_frequency_rules::fresh_frequency_rules() : saved_(std::make_unique<memory>(memory{model_index, {}, {}, {}, {}})) {
  std::copy_n(blk_rx_freq_lo, page_blocks, saved_->rx_lo.begin());
  std::copy_n(blk_rx_freq_hi, page_blocks, saved_->rx_hi.begin());
  std::copy_n(blk_tx_freq_lo, page_blocks, saved_->tx_lo.begin());
  std::copy_n(blk_tx_freq_hi, page_blocks, saved_->tx_hi.begin());
  model_index = -1;
  for (int32_t* a : {blk_rx_freq_lo, blk_rx_freq_hi, blk_tx_freq_lo, blk_tx_freq_hi})
    std::fill_n(a, page_blocks, 0);
}

fresh_frequency_rules::~fresh_frequency_rules() {
  model_index = saved_->model;
  std::copy(saved_->rx_lo.begin(), saved_->rx_lo.end(), blk_rx_freq_lo);
  std::copy(saved_->rx_hi.begin(), saved_->rx_hi.end(), blk_rx_freq_hi);
  std::copy(saved_->tx_lo.begin(), saved_->tx_lo.end(), blk_tx_freq_lo);
  std::copy(saved_->tx_hi.begin(), saved_->tx_hi.end(), blk_tx_freq_hi);
}
