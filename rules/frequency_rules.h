// Validate functions and completion check of the channel frequency page (10).
//
// Each validate function is called by the form with the typed value already stored
// in its record field, the field being form->curfld, and reaches the rest of its
// block by position: field 1 is the channel spacing (kHz), block b (from 0) is
// fields 2 + 4b to 5 + 4b: start channel, end channel, receive and transmit
// frequency of the start channel (MHz). It returns 1 to accept and 0 to refuse; a
// refusal beeps and queues one clear-field key unless noted, and the form puts the
// previous value back. Limits are inclusive.
//
// Frequencies must lie in the band of one radio type (convert/radio_types.h) and on
// its raster. Block 1's receive frequency identifies that type (model_index); the
// other frequency fields test against it, and while none is identified they first
// identify it from block 1's stored receive frequency, refusing when it fits no
// type. The rules remember the receive and transmit range (first to last channel,
// in hertz) of each block as last entered in band and raster, including one then
// refused for its range, and refuse a range that lies less than one channel
// spacing from that of an earlier block.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/form.h"

// Channel spacing: a whole multiple, 1 to 254 times, of some radio type's step;
// refused with a beep but without clearing when it is none.
int16_t fld_validate_87(Form* form);
// Start channel: above the network's lowest channel - 1 (block 1) or the end channel
// of the block before, up to the network's highest channel.
int16_t fld_validate_86_a(Form* form);
// End channel: from the block's start channel to the network's highest channel; 0
// is refused silently (no beep, no clearing).
int16_t fld_validate_86_b(Form* form);
// Block 1's receive frequency: identifies the first radio type whose band and
// raster hold it.
int16_t fld_validate_86_c1(Form* form);
// Receive frequency of blocks 2 to 20: in the identified band and raster, and apart
// from the receive ranges of the blocks before.
int16_t fld_validate_86_c(Form* form);
// Transmit frequencies, block 1 and blocks 2 to 20: as the receive frequencies of
// later blocks, against the transmit ranges. A block that ends at the network's
// highest channel completes the list: form->curfld becomes 1, so the cursor goes on
// at block 1's start channel.
int16_t fld_validate_86_d1(Form* form);
int16_t fld_validate_86_d(Form* form);

// Completion check, on the 30 stored blocks (form is not used and may be null): the
// first block that ends at the network's highest channel ends the list and the
// blocks after it are cleared; then each block must start one channel after the
// block before ends. Beeps and returns 0 when there is no such block or the blocks
// do not join; otherwise forgets the identified radio type and returns 1.
int16_t tra_freq_val_86(Form* form);

// While it lives, the rules start from no identified radio type and no remembered
// block ranges, as on a first visit of the page; what they remembered before comes
// back when it ends. The whole-set check runs the page's rules inside one.
class fresh_frequency_rules {
 public:
  fresh_frequency_rules();
  ~fresh_frequency_rules();
  fresh_frequency_rules(const fresh_frequency_rules&) = delete;
  fresh_frequency_rules& operator=(const fresh_frequency_rules&) = delete;

 private:
  struct memory;
  std::unique_ptr<memory> saved_;
};
