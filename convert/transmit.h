// Transmit conversions: an item's screen data turned into the value text of its
// change command, the mirror of the receive conversions.
//
// Each takes the text buffer (room for value_text_length characters and the NUL,
// convert/reply.h) and the item (convert/item_table.h), whose values it reaches by
// name. It reads only the screen copies of
// the records (fleet numbers of the screen fleet; the channel spacing and blocks
// by the model of the screen copy's radio type, which the programming run sets
// from the connected radio) and writes only the buffer, with one call of
// conv_int_to_ascii. Returns 1, TX_VALUE_LEFT_OUT when the text is usable but
// lacks a value the radio's software cannot hold, or 0 with nothing usable in the
// buffer. Values go out as signed numbers except through tx_db_item_int, which
// sends the 16-bit value unsigned (0 to 65535).
#pragma once

#include <cstdint>

#include "convert/item_table.h"

// The text was made without a value that the connected radio's software cannot
// hold: a preset's call type other than SC for the earlier software.
constexpr int16_t TX_VALUE_LEFT_OUT = 2;

// Unit page items.
int16_t tx_db_item_2(char* text, const item_ref& item);    // own individual number as ident
int16_t tx_db_item_3(char* text, const item_ref& item);    // own group address
int16_t tx_db_item_20(char* text, const item_ref& item);   // unit control category code
int16_t tx_db_item_10(char* text, const item_ref& item);   // preset (TX_VALUE_LEFT_OUT)
int16_t tx_db_item_16(char* text, const item_ref& item);   // authorisation
int16_t tx_db_item_95(char* text, const item_ref& item);   // always 1 and 1
int16_t tx_db_item_102(char* text, const item_ref& item);  // despatcher flags
// 0, or an individual or group number of the screen fleet as its ident.
int16_t tx_db_item_8_88_99(char* text, const item_ref& item);
int16_t tx_db_item_9_89_100(char* text, const item_ref& item);

// Fleet page items.
int16_t tx_db_item_1(char* text, const item_ref& item);    // MPT 1327 prefix
int16_t tx_db_item_4_5(char* text, const item_ref& item);  // fleet number as base ident
int16_t tx_db_item_13(char* text, const item_ref& item);   // prime despatcher, 0 or ident

// Network page items.
int16_t tx_db_item_19(char* text, const item_ref& item);   // national flag, identity
int16_t tx_db_item_103(char* text, const item_ref& item);  // ACKB and PSTN flags, inverted
int16_t tx_db_item_107(char* text, const item_ref& item);  // revalidation time
// Hunt channel n goes out empty unless it is among the programmed ones (item 22).
int16_t tx_db_item_21(char* text, const item_ref& item);
int16_t tx_db_item_25(char* text, const item_ref& item);  // non-applicable block
int16_t tx_db_item_87(char* text, const item_ref& item);  // spacing in model steps
int16_t tx_db_item_86(char* text, const item_ref& item);  // start and channel references

// The field's value: signed, and as an unsigned 16-bit number.
int16_t tx_db_item_one_num(char* text, const item_ref& item);
int16_t tx_db_item_int(char* text, const item_ref& item);
