// Transmit conversions: an item's screen data turned into the value text of its
// change command, the mirror of the receive conversions.
//
// Each takes the text buffer (room for value_text_length characters and the NUL,
// convert/reply.h) and the item (convert/item_table.h), whose values it reaches by
// name. It reads only the screen copies of
// the records (fleet numbers of the screen fleet; the channel spacing and blocks
// by the model of the screen copy's radio type, which the programming run sets
// from the connected radio) and writes only the buffer, with one call of
// conv_int_to_ascii. Returns made, value_left_out when the text is usable but
// lacks a value the radio's software cannot hold (a preset's call type other than
// SC for the earlier software), or failed with nothing usable in the buffer.
// Values go out as signed numbers except through tx_db_item_int, which
// sends the 16-bit value unsigned (0 to 65535).
#pragma once

#include <cstdint>

#include "convert/item_table.h"

// Unit page items.
transmit_conversion tx_db_item_2;    // own individual number as ident
transmit_conversion tx_db_item_3;    // own group address
transmit_conversion tx_db_item_20;   // unit control category code
transmit_conversion tx_db_item_10;   // preset (may leave a value out)
transmit_conversion tx_db_item_16;   // authorisation
transmit_conversion tx_db_item_95;   // always 1 and 1
transmit_conversion tx_db_item_102;  // despatcher flags
// 0, or an individual or group number of the screen fleet as its ident.
transmit_conversion tx_db_item_8_88_99;
transmit_conversion tx_db_item_9_89_100;

// Fleet page items.
transmit_conversion tx_db_item_1;    // MPT 1327 prefix
transmit_conversion tx_db_item_4_5;  // fleet number as base ident
transmit_conversion tx_db_item_13;   // prime despatcher, 0 or ident

// Network page items.
transmit_conversion tx_db_item_19;   // national flag, identity
transmit_conversion tx_db_item_103;  // ACKB and PSTN flags, inverted
transmit_conversion tx_db_item_107;  // revalidation time
// Hunt channel n goes out empty unless it is among the programmed ones (item 22).
transmit_conversion tx_db_item_21;
transmit_conversion tx_db_item_25;  // non-applicable block
transmit_conversion tx_db_item_87;  // spacing in model steps
transmit_conversion tx_db_item_86;  // start and channel references

// The field's value: signed, and as an unsigned 16-bit number.
transmit_conversion tx_db_item_one_num;
transmit_conversion tx_db_item_int;
