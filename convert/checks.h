// Pre-programming checks: before a programming run sends anything, every item it
// would send is checked on the screen copy of the whole data set, with the limits
// the field rules apply one entry at a time and the limits across fields that only
// hold once every page is filled in.
//
// Each check takes the item (convert/item_table.h), whose values it reaches by
// name in its data set, and returns whether the value may be sent. The checks
// write no messages. Two change screen data as they run: pre_tx_check_22 stores
// the number of programmed hunt channels; pre_tx_check_25 clears the
// non-applicable hunt channel blocks after the end of their list. The channel
// spacing and block checks look the screen copy's radio type up in the radio type
// table, so the run sets it from the connected radio first.
#pragma once

#include <cstdint>
#include <string>

#include "convert/item_table.h"

// "Number of Hunt Channels Programmed", the name of a failing item 22.
extern const char msg_22[];

// Whether the item's check, as the programming run runs it, stops the run: only
// for an item of mode W or B that has a check.
bool check_fails(const item_ref& item);

// What the check passes in a data set, one line, for saying why a value fails it;
// empty for a function that is no check of this file.
std::string check_condition(const data_set& set, check_fn check);
// The values of a data set a check judges together, in one text, when they are
// more than its item's own (a pair's lowest and highest); empty otherwise.
std::string check_values(const data_set& set, check_fn check);

// Ends the non-applicable hunt channel block list of a data set's screen copy: it ends
// before the first block whose lowest channel is 0, or after a block (other than
// the first) that reaches the network's highest channel. Clears the blocks after
// it; then returns whether each block in use runs upward and lies above the one
// before.
bool close_hunt_block_list(data_set& set);

// Fleet page.
bool pre_tx_check_1(const item_ref& item);     // number prefix
bool pre_tx_check_4(const item_ref& item);     // fleet number
bool pre_tx_check_5(const item_ref& item);     // fleet group number, outside own idents
bool pre_tx_check_8(const item_ref& item);     // highest individual number
bool pre_tx_check_9(const item_ref& item);     // highest group number
bool pre_tx_check_13(const item_ref& item);    // prime despatcher
bool pre_tx_check_flag(const item_ref& item);  // a yes/no value: 0 or 1

// Unit pages.
bool pre_tx_check_2(const item_ref& item);    // own individual number
bool pre_tx_check_3(const item_ref& item);    // own group address
bool pre_tx_check_20(const item_ref& item);   // unit control category
bool pre_tx_check_105(const item_ref& item);  // call queue size
bool pre_tx_check_10(const item_ref& item);   // preset
bool pre_tx_check_16(const item_ref& item);   // authorisation
bool pre_tx_check_64(const item_ref& item);   // home zone
// The range of numbers the radio may call: 0 to 0, or within the fleet's numbers.
bool pre_tx_check_88_99(const item_ref& item);
bool pre_tx_check_89_100(const item_ref& item);

// Network pages.
bool pre_tx_check_19(const item_ref& item);     // network type and identity
bool pre_tx_check_17_18(const item_ref& item);  // zone and area field lengths
bool pre_tx_check_40(const item_ref& item);     // value in RQR
bool pre_tx_check_96(const item_ref& item);     // message counts
bool pre_tx_check_101(const item_ref& item);    // call time limit units
bool pre_tx_check_23_24(const item_ref& item);  // lowest and highest channel
bool pre_tx_check_22(const item_ref& item);     // at least one hunt channel
bool pre_tx_check_107(const item_ref& item);    // revalidation hunt time
bool pre_tx_check_25(const item_ref& item);     // the non-applicable block list
bool pre_tx_check_21(const item_ref& item);     // normal hunt channel
bool pre_tx_check_53(const item_ref& item);     // TC
bool pre_tx_check_54(const item_ref& item);     // TD
bool pre_tx_check_55_58(const item_ref& item);  // TJ, TT
bool pre_tx_check_56_57(const item_ref& item);  // TN, TS
bool pre_tx_check_t(const item_ref& item);      // TA, TB, TI, TP, TW
bool pre_tx_check_47(const item_ref& item);     // NT
bool pre_tx_check_71(const item_ref& item);     // default call time limit
bool pre_tx_check_n(const item_ref& item);      // error parameters
bool pre_tx_check_48(const item_ref& item);     // NV
bool pre_tx_check_87(const item_ref& item);     // channel spacing
bool pre_tx_check_86(const item_ref& item);     // channel block
