// Validate functions and completion check of the channel frequency page (10).
//
// Each judges the field at its place in the data set's screen copy, with the
// typed value stored there (rules/validate.h), and reaches the rest of its block
// by name: the block's start channel, end channel, receive and transmit frequency
// of the start channel (MHz); the channel spacing (kHz) is the network's. Limits
// are inclusive.
//
// Frequencies must lie in the band of one radio type (convert/radio_types.h) and on
// its raster. Block 1's receive frequency identifies that type (the memory's
// model); the other frequency fields test against it, and while none is identified
// they first identify it from block 1's stored receive frequency, refusing when it
// fits no type. The rules remember the receive and transmit range (first to last
// channel, in hertz) of each block as last entered in band and raster, including
// one then refused for its range, and refuse a range that lies less than one
// channel spacing from that of an earlier block.
#pragma once

#include "data/records.h"
#include "rules/validate.h"

// Channel spacing: a whole multiple, 1 to 254 times, of some radio type's step;
// refused with a beep but without clearing when it is none.
verdict fld_validate_87(data_set& set, record_place field, rule_memory& memory);
// Start channel: above the network's lowest channel - 1 (block 1) or the end channel
// of the block before, up to the network's highest channel.
verdict fld_validate_86_a(data_set& set, record_place field, rule_memory& memory);
// End channel: from the block's start channel to the network's highest channel; 0
// is refused silently (no beep, no clearing).
verdict fld_validate_86_b(data_set& set, record_place field, rule_memory& memory);
// Block 1's receive frequency: identifies the first radio type whose band and
// raster hold it.
verdict fld_validate_86_c1(data_set& set, record_place field, rule_memory& memory);
// Receive frequency of blocks 2 to 20: in the identified band and raster, and apart
// from the receive ranges of the blocks before.
verdict fld_validate_86_c(data_set& set, record_place field, rule_memory& memory);
// Transmit frequencies, block 1 and blocks 2 to 20: as the receive frequencies of
// later blocks, against the transmit ranges. A block that ends at the network's
// highest channel completes the list: the cursor goes on after the channel
// spacing, at block 1's start channel.
verdict fld_validate_86_d1(data_set& set, record_place field, rule_memory& memory);
verdict fld_validate_86_d(data_set& set, record_place field, rule_memory& memory);

// Completion check, on the 30 stored blocks: the first block that ends at the
// network's highest channel ends the list and the blocks after it are cleared;
// then each block must start one channel after the block before ends. Refused,
// told under the block at fault, when there is no such block or the blocks do not
// join; otherwise the memory forgets the identified radio type.
verdict tra_freq_val_86(data_set& set, rule_memory& memory);
