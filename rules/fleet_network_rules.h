// Validate functions of the fleet page (4) and the network pages 5 to 9, and the
// completion check of the network hunt page (6).
//
// Each validate function is called by the form with the typed value already stored
// in its record field, the field being form->curfld. It returns 1 to accept and 0 to
// refuse; a refusal beeps and queues one clear-field key, and the form puts the
// previous value back. Some acceptances move form->curfld (named below); the form
// then goes on to the next enterable field after the new index. Limits are
// inclusive. The functions read the screen copy of the records: the fleet values,
// the network type and field lengths, the network's lowest and highest channel.
#pragma once

#include <cstdint>

#include "kit/form.h"

// Page 4, "Fleet Identities Page".
int16_t fld_validate_1(Form* form);  // number prefix, 200 to 327
int16_t fld_validate_4(Form* form);  // fleet number, 2001 to 6050
// Highest individual number: 20 to 89 or 200 to 899 while the fleet's highest
// individual ident stays a mobile ident; on acceptance also sets the lowest
// individual number (20 or 200) and the two-digit flag (item 6).
int16_t fld_validate_8(Form* form);
// Fleet group number: 0, or a fleet number whose base ident lies outside the own
// fleet's individual idents.
int16_t fld_validate_5(Form* form);
// Highest group number: 0 without a fleet group number; else 90 to 99 or 900 to 998
// while the group idents leave out the own fleet's base ident. On acceptance of a
// non-zero number also sets the lowest group number (90 or 900) and the two-digit
// flag (item 7); a refusal leaves both as they were.
int16_t fld_validate_9(Form* form);
int16_t fld_validate_13(Form* form);  // prime despatcher: 0 or an individual number of the fleet

// Page 5, "Network Identity Page". National network "N", regional "R".
int16_t fld_validate_19_a(Form* form);  // network type, 'N' or 'R'
int16_t fld_validate_19_b(Form* form);  // identity code: national 0 to 3, regional 0 to 127
int16_t fld_validate_17_18(
    Form* form);                      // zone or area field length: national 0 to 9, regional 0 to 4
int16_t fld_validate_40(Form* form);  // 0 to 32767
int16_t fld_validate_96(Form* form);  // pressel and periodic message counts, 1 to 3
int16_t fld_validate_101(Form* form);  // 0 to 60

// Page 6, "Network Hunt Page".
int16_t fld_validate_23(Form* form);   // lowest channel, 1 to 1023
int16_t fld_validate_24(Form* form);   // highest channel, the lowest channel to 1023
int16_t fld_validate_107(Form* form);  // even, 0 to 510
// Lowest channel of a non-applicable block: above the network's lowest channel - 1
// (block 1) or the previous block's highest channel, up to the network's highest
// channel. 0 ends the list and sets form->curfld to 0.
int16_t fld_validate_25_a(Form* form);
// Highest channel of a block: from the block's lowest channel to the network's
// highest channel; the network's highest channel ends the list (form->curfld = 0).
int16_t fld_validate_25_b(Form* form);
// Completion check of page 6, on the stored blocks only (form is not used and may
// be null): close_hunt_block_list (convert/checks.h), beeping when it fails.
int16_t tra_validate_25(Form* form);

// Page 7, "Normal Hunt Page".
// Channel type: 0, 'C' or 'T'; a type needs a channel number on the entry before.
int16_t fld_validate_21_a(Form* form);
// Channel number: a network channel with type 'C' or 'T', 0 with no type.
int16_t fld_validate_21_b(Form* form);

// Page 8, "Network Timeouts Page".
int16_t fld_validate_tc(Form* form);     // 0 to 120 in tens
int16_t fld_validate_td(Form* form);     // 0 to 70 in fives
int16_t fld_validate_tj_tt(Form* form);  // 0 to 60 in tens
int16_t fld_validate_tn_ts(Form* form);  // 0 to 10
int16_t fld_validate_t(Form* form);      // TA, TB, TI, TP, TW: 1 to 255
int16_t fld_validate_nt(Form* form);     // 103 to 1236 in steps of 103
int16_t fld_validate_71(Form* form);     // default call time limit: 0, or 30 to 255

// Page 9, "Error Parameter Page".
int16_t fld_validate_nv(Form* form);  // 1 to 16
int16_t fld_validate_n(Form* form);   // every other error parameter, 0 to 255
