// Receive conversions: a radio item's reply values turned into what the pages
// show, stored into the radio copy of the records.
//
// Each takes the reply value list of the item (convert/reply.h, ended by the end
// marker) and the item (convert/item_table.h), whose values it reaches by name. It
// writes only radio copies and returns 1 for success, 0 for failure; what it
// stored before failing stays stored. A reply with fewer values than the item
// needs fails; values beyond them are ignored. Nothing is written or shown besides.
//
// The conversions rely on the reading order: the network pages first, then the
// fleet page, then the unit pages, so that the radio copies already hold the
// network type, field lengths, channel range and radio type, and the whole fleet,
// when the items that depend on them arrive. In-fleet numbers are those of the
// radio fleet (the fleet record's radio copy); the software version is
// rd_sw_version (convert/radio_software.h).
#pragma once

#include <cstdint>

#include "convert/item_table.h"

// Set by the first non-applicable hunt channel block that arrives as the end of the
// block list; every later block of the read is then stored empty. The read clears it
// before it starts.
extern bool end_of_blk_found;

// Unit page items.
int16_t rx_data_43(const int32_t* values, const item_ref& item);   // unit identity
int16_t rx_data_93(const int32_t* values, const item_ref& item);   // radio type
int16_t rx_data_2(const int32_t* values, const item_ref& item);    // own individual number
int16_t rx_data_3(const int32_t* values, const item_ref& item);    // own group addresses
int16_t rx_data_20(const int32_t* values, const item_ref& item);   // unit control category
int16_t rx_data_88(const int32_t* values, const item_ref& item);   // restricted numbers:
int16_t rx_data_99(const int32_t* values, const item_ref& item);   // individual lowest and
int16_t rx_data_89(const int32_t* values, const item_ref& item);   // highest, group lowest
int16_t rx_data_100(const int32_t* values, const item_ref& item);  // and highest
int16_t rx_data_102(const int32_t* values, const item_ref& item);  // despatcher mobile
int16_t rx_data_105(const int32_t* values, const item_ref& item);  // call queue size
int16_t rx_data_10(const int32_t* values, const item_ref& item);   // presets
int16_t rx_data_16(const int32_t* values, const item_ref& item);   // authorisations
int16_t rx_data_64(const int32_t* values, const item_ref& item);   // home zone

// Fleet page items.
int16_t rx_data_1(const int32_t* values, const item_ref& item);          // number prefix
int16_t rx_data_4(const int32_t* values, const item_ref& item);          // fleet number
int16_t rx_data_5(const int32_t* values, const item_ref& item);          // fleet group number
int16_t rx_data_int_fleet(const int32_t* values, const item_ref& item);  // yes/no items
int16_t rx_data_8(const int32_t* values, const item_ref& item);   // highest individual number
int16_t rx_data_9(const int32_t* values, const item_ref& item);   // highest group number
int16_t rx_data_13(const int32_t* values, const item_ref& item);  // prime despatcher

// Network page items.
int16_t rx_data_19(const int32_t* values, const item_ref& item);        // type and identity
int16_t rx_data_17_18(const int32_t* values, const item_ref& item);     // field lengths
int16_t rx_data_96_97_98(const int32_t* values, const item_ref& item);  // message counts
int16_t rx_data_101(const int32_t* values, const item_ref& item);       // call time limit units
int16_t rx_data_103(const int32_t* values, const item_ref& item);       // ACKB and PSTN flags
int16_t rx_data_23_24(const int32_t* values, const item_ref& item);     // channel range
int16_t rx_data_107(const int32_t* values, const item_ref& item);       // revalidation time
int16_t rx_data_25(const int32_t* values, const item_ref& item);        // non-applicable blocks
int16_t rx_data_21(const int32_t* values, const item_ref& item);        // normal hunt channels
int16_t rx_data_87(const int32_t* values, const item_ref& item);        // channel spacing
int16_t rx_data_86(const int32_t* values, const item_ref& item);        // channel blocks
// The item's values in order (16-bit or yes/no), unchecked.
int16_t rx_data_int_netwk(const int32_t* values, const item_ref& item);
