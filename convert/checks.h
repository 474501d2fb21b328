// Pre-programming checks: before a programming run sends anything, every field it
// would send is checked on the screen copy of the whole data set, with the limits
// the field rules apply one entry at a time and the limits across fields that only
// hold once every page is filled in.
//
// Each check takes the item's field in its page table (further values are the
// entries after it) and returns 1 when the value may be sent, 0 when it may not.
// The checks write no messages. Two change screen data as they run:
// pre_tx_check_22 stores the number of programmed hunt channels, or names its
// failure by pointing the field's prompt at msg_22; pre_tx_check_25 clears the
// non-applicable hunt channel blocks after the end of their list. The channel
// spacing and block checks look the screen copy's radio type up in the radio type
// table, so the run sets it from the connected radio first.
#pragma once

#include <cstdint>
#include <string>

#include "data/catalogue_types.h"

// "Number of Hunt Channels Programmed", the name of a failing item 22.
extern const char msg_22[];

// Runs the check of entry `index` of a page's field table as the programming run
// does: only for a field of mode W or B that has a check. Null when there is none
// or it passes; otherwise the field the failure is counted and logged under: the
// field itself when it has a name (log name or prompt), else the nearest field
// before it that has one, so that a failing value without a prompt of its own still
// stops the run.
const field_spec* failed_check(const field_spec* fields, int index);

// What the check passes, one line, for saying why a value fails it; empty for a
// function that is no check of this file.
std::string check_condition(check_fn check);

// Ends the non-applicable hunt channel block list of the screen copy: it ends
// before the first block whose lowest channel is 0, or after a block (other than
// the first) that reaches the network's highest channel. Clears the blocks after
// it; then returns 1 when each block in use runs upward and lies above the one
// before, else 0.
int16_t close_hunt_block_list();

// Fleet page.
int16_t pre_tx_check_1(const field_spec* field);     // number prefix
int16_t pre_tx_check_4(const field_spec* field);     // fleet number
int16_t pre_tx_check_5(const field_spec* field);     // fleet group number, outside own idents
int16_t pre_tx_check_8(const field_spec* field);     // highest individual number
int16_t pre_tx_check_9(const field_spec* field);     // highest group number
int16_t pre_tx_check_13(const field_spec* field);    // prime despatcher
int16_t pre_tx_check_flag(const field_spec* field);  // a yes/no value: 0 or 1

// Unit pages.
int16_t pre_tx_check_2(const field_spec* field);    // own individual number
int16_t pre_tx_check_3(const field_spec* field);    // own group address
int16_t pre_tx_check_20(const field_spec* field);   // unit control category
int16_t pre_tx_check_105(const field_spec* field);  // call queue size
int16_t pre_tx_check_10(const field_spec* field);   // preset
int16_t pre_tx_check_16(const field_spec* field);   // authorisation
int16_t pre_tx_check_64(const field_spec* field);   // home zone
// The range of numbers the radio may call: 0 to 0, or within the fleet's numbers.
int16_t pre_tx_check_88_99(const field_spec* field);
int16_t pre_tx_check_89_100(const field_spec* field);

// Network pages.
int16_t pre_tx_check_19(const field_spec* field);     // network type and identity
int16_t pre_tx_check_17_18(const field_spec* field);  // zone and area field lengths
int16_t pre_tx_check_40(const field_spec* field);     // value in RQR
int16_t pre_tx_check_96(const field_spec* field);     // message counts
int16_t pre_tx_check_101(const field_spec* field);    // call time limit units
int16_t pre_tx_check_23_24(const field_spec* field);  // lowest and highest channel
int16_t pre_tx_check_22(const field_spec* field);     // at least one hunt channel
int16_t pre_tx_check_107(const field_spec* field);    // revalidation hunt time
int16_t pre_tx_check_25(const field_spec* field);     // the non-applicable block list
int16_t pre_tx_check_21(const field_spec* field);     // normal hunt channel
int16_t pre_tx_check_53(const field_spec* field);     // TC
int16_t pre_tx_check_54(const field_spec* field);     // TD
int16_t pre_tx_check_55_58(const field_spec* field);  // TJ, TT
int16_t pre_tx_check_56_57(const field_spec* field);  // TN, TS
int16_t pre_tx_check_t(const field_spec* field);      // TA, TB, TI, TP, TW
int16_t pre_tx_check_47(const field_spec* field);     // NT
int16_t pre_tx_check_71(const field_spec* field);     // default call time limit
int16_t pre_tx_check_n(const field_spec* field);      // error parameters
int16_t pre_tx_check_48(const field_spec* field);     // NV
int16_t pre_tx_check_87(const field_spec* field);     // channel spacing
int16_t pre_tx_check_86(const field_spec* field);     // channel block
