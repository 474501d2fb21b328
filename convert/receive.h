// Receive conversions: a radio item's reply values turned into what the pages
// show, stored into the radio copy of the records.
//
// Each takes the reply value list of the item (convert/reply.h, ended by the end
// marker) and the item's field in its page table, whose further values are the
// entries after it (field + 1, ...). It writes only radio copies, at the offsets of
// the fields' screen data in the records that hold them, and returns 1 for success,
// 0 for failure; what it stored before failing stays stored. A reply with fewer
// values than the item needs fails, and so does a field whose data lies in no
// record. Nothing is written or shown besides.
//
// The conversions rely on the reading order: the network pages first, then the
// fleet page, then the unit pages, so that the radio copies already hold the
// network type, field lengths, channel range and radio type, and the whole fleet,
// when the items that depend on them arrive. In-fleet numbers are those of the
// radio fleet (the fleet record's radio copy); the software version is
// rd_sw_version (convert/radio_software.h).
#pragma once

#include <cstdint>

#include "data/catalogue_types.h"

// Set by the first non-applicable hunt channel block that arrives as the end of the
// block list; every later block of the read is then stored empty. The read clears it
// before it starts.
extern bool end_of_blk_found;

// Unit page items.
int16_t rx_data_43(const int32_t* values, const field_spec* field);   // unit identity
int16_t rx_data_93(const int32_t* values, const field_spec* field);   // radio type
int16_t rx_data_2(const int32_t* values, const field_spec* field);    // own individual number
int16_t rx_data_3(const int32_t* values, const field_spec* field);    // own group addresses
int16_t rx_data_20(const int32_t* values, const field_spec* field);   // unit control category
int16_t rx_data_88(const int32_t* values, const field_spec* field);   // restricted numbers:
int16_t rx_data_99(const int32_t* values, const field_spec* field);   // individual lowest and
int16_t rx_data_89(const int32_t* values, const field_spec* field);   // highest, group lowest
int16_t rx_data_100(const int32_t* values, const field_spec* field);  // and highest
int16_t rx_data_102(const int32_t* values, const field_spec* field);  // despatcher mobile
int16_t rx_data_105(const int32_t* values, const field_spec* field);  // call queue size
int16_t rx_data_10(const int32_t* values, const field_spec* field);   // presets
int16_t rx_data_16(const int32_t* values, const field_spec* field);   // authorisations
int16_t rx_data_64(const int32_t* values, const field_spec* field);   // home zone

// Fleet page items.
int16_t rx_data_1(const int32_t* values, const field_spec* field);          // number prefix
int16_t rx_data_4(const int32_t* values, const field_spec* field);          // fleet number
int16_t rx_data_5(const int32_t* values, const field_spec* field);          // fleet group number
int16_t rx_data_int_fleet(const int32_t* values, const field_spec* field);  // yes/no items
int16_t rx_data_8(const int32_t* values, const field_spec* field);   // highest individual number
int16_t rx_data_9(const int32_t* values, const field_spec* field);   // highest group number
int16_t rx_data_13(const int32_t* values, const field_spec* field);  // prime despatcher

// Network page items.
int16_t rx_data_19(const int32_t* values, const field_spec* field);        // type and identity
int16_t rx_data_17_18(const int32_t* values, const field_spec* field);     // field lengths
int16_t rx_data_96_97_98(const int32_t* values, const field_spec* field);  // message counts
int16_t rx_data_101(const int32_t* values, const field_spec* field);       // call time limit units
int16_t rx_data_103(const int32_t* values, const field_spec* field);       // ACKB and PSTN flags
int16_t rx_data_23_24(const int32_t* values, const field_spec* field);     // channel range
int16_t rx_data_107(const int32_t* values, const field_spec* field);       // revalidation time
int16_t rx_data_25(const int32_t* values, const field_spec* field);        // non-applicable blocks
int16_t rx_data_21(const int32_t* values, const field_spec* field);        // normal hunt channels
int16_t rx_data_87(const int32_t* values, const field_spec* field);        // channel spacing
int16_t rx_data_86(const int32_t* values, const field_spec* field);        // channel blocks
// Value k into the entry k places after the field (16-bit or yes/no), unchecked.
int16_t rx_data_int_netwk(const int32_t* values, const field_spec* field);
