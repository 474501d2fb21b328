// Validate functions of the fleet page (4) and the network pages 5 to 9, and the
// completion check of the network hunt page (6).
//
// Each judges the field at its place in the data set's screen copy, with the
// typed value stored there (rules/validate.h), and reads the fleet values, the
// network type and field lengths and the network's lowest and highest channel
// there. The end of the hunt block list sends the cursor back up: it goes on after
// the network's lowest channel. Limits are inclusive.
#pragma once

#include "data/records.h"
#include "rules/validate.h"

// Page 4, "Fleet Identities Page".
verdict fld_validate_1(data_set& set, record_place field, rule_memory&);  // number prefix, 200 to 327
verdict fld_validate_4(data_set& set, record_place field, rule_memory&);  // fleet number, 2001 to 6050
// Highest individual number: 20 to 89 or 200 to 899 while the fleet's highest
// individual ident stays a mobile ident; on acceptance also sets the lowest
// individual number (20 or 200) and the two-digit flag (item 6).
verdict fld_validate_8(data_set& set, record_place field, rule_memory&);
// Fleet group number: 0, or a fleet number whose base ident lies outside the own
// fleet's individual idents.
verdict fld_validate_5(data_set& set, record_place field, rule_memory&);
// Highest group number: 0 without a fleet group number; else 90 to 99 or 900 to 998
// while the group idents leave out the own fleet's base ident. On acceptance of a
// non-zero number also sets the lowest group number (90 or 900) and the two-digit
// flag (item 7); a refusal leaves both as they were.
verdict fld_validate_9(data_set& set, record_place field, rule_memory&);
verdict fld_validate_13(data_set& set, record_place field, rule_memory&);  // prime despatcher: 0 or an individual number of the fleet

// Page 5, "Network Identity Page". National network "N", regional "R".
verdict fld_validate_19_a(data_set& set, record_place field, rule_memory&);  // network type, 'N' or 'R'
verdict fld_validate_19_b(data_set& set, record_place field, rule_memory&);  // identity code: national 0 to 3, regional 0 to 127
verdict fld_validate_17_18(data_set& set, record_place field, rule_memory&);                      // zone or area field length: national 0 to 9, regional 0 to 4
verdict fld_validate_40(data_set& set, record_place field, rule_memory&);  // 0 to 32767
verdict fld_validate_96(data_set& set, record_place field, rule_memory&);  // pressel and periodic message counts, 1 to 3
verdict fld_validate_101(data_set& set, record_place field, rule_memory&);  // 0 to 60

// Page 6, "Network Hunt Page".
verdict fld_validate_23(data_set& set, record_place field, rule_memory&);   // lowest channel, 1 to 1023
verdict fld_validate_24(data_set& set, record_place field, rule_memory&);   // highest channel, the lowest channel to 1023
verdict fld_validate_107(data_set& set, record_place field, rule_memory&);  // even, 0 to 510
// Lowest channel of a non-applicable block: above the network's lowest channel - 1
// (block 1) or the previous block's highest channel, up to the network's highest
// channel. 0 ends the list.
verdict fld_validate_25_a(data_set& set, record_place field, rule_memory&);
// Highest channel of a block: from the block's lowest channel to the network's
// highest channel; the network's highest channel ends the list.
verdict fld_validate_25_b(data_set& set, record_place field, rule_memory&);
// Completion check of page 6, on the stored blocks: close_hunt_block_list
// (convert/checks.h); a refusal is told under block 1.
verdict tra_validate_25(data_set& set, rule_memory&);

// Page 7, "Normal Hunt Page".
// Channel type: 0, 'C' or 'T'; a type needs a channel number on the entry before.
verdict fld_validate_21_a(data_set& set, record_place field, rule_memory&);
// Channel number: a network channel with type 'C' or 'T', 0 with no type.
verdict fld_validate_21_b(data_set& set, record_place field, rule_memory&);

// Page 8, "Network Timeouts Page".
verdict fld_validate_tc(data_set& set, record_place field, rule_memory&);     // 0 to 120 in tens
verdict fld_validate_td(data_set& set, record_place field, rule_memory&);     // 0 to 70 in fives
verdict fld_validate_tj_tt(data_set& set, record_place field, rule_memory&);  // 0 to 60 in tens
verdict fld_validate_tn_ts(data_set& set, record_place field, rule_memory&);  // 0 to 10
verdict fld_validate_t(data_set& set, record_place field, rule_memory&);      // TA, TB, TI, TP, TW: 1 to 255
verdict fld_validate_nt(data_set& set, record_place field, rule_memory&);     // 103 to 1236 in steps of 103
verdict fld_validate_71(data_set& set, record_place field, rule_memory&);     // default call time limit: 0, or 30 to 255

// Page 9, "Error Parameter Page".
verdict fld_validate_nv(data_set& set, record_place field, rule_memory&);  // 1 to 16
verdict fld_validate_n(data_set& set, record_place field, rule_memory&);   // every other error parameter, 0 to 255
