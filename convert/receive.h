// Receive conversions: a radio item's reply values turned into what the pages
// show, stored into the radio copy of the records.
//
// Each takes the reply value list of the item (convert/reply.h, ended by the end
// marker), the item (convert/item_table.h), whose values it reaches by name in its
// data set, and the state of the read (read_state: the radio's software). It
// writes only radio copies and returns whether it succeeded; what it
// stored before failing stays stored. A reply with fewer values than the item
// needs fails; values beyond them are ignored. Nothing is written or shown besides.
//
// The conversions rely on the reading order: the network pages first, then the
// fleet page, then the unit pages, so that the radio copies already hold the
// network type, field lengths, channel range and radio type, and the whole fleet,
// when the items that depend on them arrive. In-fleet numbers are those of the
// radio fleet (the fleet record's radio copy); the radio's software
// (convert/radio_software.h) is given to each conversion.
#pragma once

#include <cstdint>

#include "convert/item_table.h"

// Unit page items.
receive_conversion rx_data_43;   // unit identity
receive_conversion rx_data_93;   // radio type
receive_conversion rx_data_2;    // own individual number
receive_conversion rx_data_3;    // own group addresses
receive_conversion rx_data_20;   // unit control category
receive_conversion rx_data_88;   // restricted numbers:
receive_conversion rx_data_99;   // individual lowest and
receive_conversion rx_data_89;   // highest, group lowest
receive_conversion rx_data_100;  // and highest
receive_conversion rx_data_102;  // despatcher mobile
receive_conversion rx_data_105;  // call queue size
receive_conversion rx_data_10;   // presets
receive_conversion rx_data_16;   // authorisations
receive_conversion rx_data_64;   // home zone

// Fleet page items.
receive_conversion rx_data_1;          // number prefix
receive_conversion rx_data_4;          // fleet number
receive_conversion rx_data_5;          // fleet group number
receive_conversion rx_data_int_fleet;  // yes/no items
receive_conversion rx_data_8;          // highest individual number
receive_conversion rx_data_9;          // highest group number
receive_conversion rx_data_13;         // prime despatcher

// Network page items.
receive_conversion rx_data_19;        // type and identity
receive_conversion rx_data_17_18;     // field lengths
receive_conversion rx_data_96_97_98;  // message counts
receive_conversion rx_data_101;       // call time limit units
receive_conversion rx_data_103;       // ACKB and PSTN flags
receive_conversion rx_data_23_24;     // channel range
receive_conversion rx_data_107;       // revalidation time
receive_conversion rx_data_25;        // non-applicable blocks
receive_conversion rx_data_21;        // normal hunt channels
receive_conversion rx_data_87;        // channel spacing
receive_conversion rx_data_86;        // channel blocks
// The item's values in order (16-bit or yes/no), unchecked.
receive_conversion rx_data_int_netwk;
