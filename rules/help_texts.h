// The help functions of the edit pages: the form calls a field's help function when
// F1 is pressed in it. Each formats the field's help text with the limits of the
// current data set (screen copy of the records, and the fields before the current
// one on the form) and shows it through help_screen, storing the window in h_win.
// The pick-lists of a preset's call type and an authorisation's cover are in
// rules/help_window.h. The return value is not used by the form.
#pragma once

#include <cstdint>

#include "kit/form.h"

// Page 1, "Unit Identities Page".
int16_t fld_help_2(Form* form);    // own individual number
int16_t fld_help_3_a(Form* form);  // group address: number in the fleet
int16_t fld_help_3_b(Form* form);  // group address: MPT 1327 prefix
int16_t fld_help_3_c(Form* form);  // group address: MPT 1327 ident
int16_t fld_help_88(Form* form);   // lowest individual number the radio may call
int16_t fld_help_99(Form* form);   // highest individual number the radio may call
int16_t fld_help_89(Form* form);   // lowest group number the radio may call
int16_t fld_help_100(Form* form);  // highest group number the radio may call
int16_t fld_help_105(Form* form);  // call queue size
int16_t fld_help_20(Form* form);   // radio unit control category
int16_t help_pstn(Form* form);     // PSTN calls allowed

// Page 2, "Single Digit Call Numbers Page", per preset (the call type is fld_help_10).
int16_t fld_help_10_a(Form* form);  // prefix
int16_t fld_help_10_b(Form* form);  // fleet number
int16_t fld_help_10_c(Form* form);  // number in the fleet
int16_t fld_help_10_d(Form* form);  // MPT 1327 prefix
int16_t fld_help_10_e(Form* form);  // MPT 1327 ident

// Page 3, "Acquisition Authorisation Page" (the cover is fld_help_16_a).
int16_t fld_help_16_b(Form* form);  // acquisition id
int16_t fld_help_64(Form* form);    // home zone

// Yes/no fields of pages 4 and 6: "Ptt Initiates Call", "Suppress Comprehensive Hunt".
int16_t fld_help_f(Form* form);

// Page 4, "Fleet Identities Page".
int16_t fld_help_1(Form* form);   // number prefix
int16_t fld_help_4(Form* form);   // fleet number
int16_t fld_help_8(Form* form);   // highest individual number
int16_t fld_help_5(Form* form);   // fleet group number; shows nothing when no number fits
int16_t fld_help_9(Form* form);   // highest group number
int16_t fld_help_13(Form* form);  // prime despatcher number

// Page 5, "Network Identity Page".
int16_t fld_help_19_a(Form* form);  // network type
int16_t fld_help_19_b(Form* form);  // network identity code
int16_t fld_help_17(Form* form);    // zone field length
int16_t fld_help_18(Form* form);    // area field length
int16_t fld_help_40(Form* form);    // value in info in RQR
int16_t fld_help_96(Form* form);    // the three message counts
int16_t fld_help_101(Form* form);   // call time limit units
int16_t fld_help_103(Form* form);   // ACKB facility

// Page 6, "Network Hunt Page".
int16_t fld_help_23(Form* form);    // lowest channel in the network
int16_t fld_help_24(Form* form);    // highest channel in the network
int16_t fld_help_107(Form* form);   // revalidation hunt time
int16_t fld_help_25_a(Form* form);  // lowest channel of a non-applicable block
int16_t fld_help_25_b(Form* form);  // highest channel of a non-applicable block

// Page 7, "Normal Hunt Page", per entry.
int16_t fld_help_21_a(Form* form);  // channel type
int16_t fld_help_21_b(Form* form);  // channel number

// Page 8, "Network Timeouts Page".
int16_t fld_help_53(Form* form);  // TC
int16_t fld_help_54(Form* form);  // TD
int16_t fld_help_55(Form* form);  // TJ
int16_t fld_help_56(Form* form);  // TN
int16_t fld_help_57(Form* form);  // TS
int16_t fld_help_58(Form* form);  // TT
int16_t fld_help_t(Form* form);   // TA, TB, TI, TP, TW
int16_t fld_help_47(Form* form);  // NT
int16_t fld_help_71(Form* form);  // default call time limit

// Page 9, "Error Parameter Page"; both values of a pair share one help.
int16_t fld_help_45(Form* form);  // NC1
int16_t fld_help_46(Form* form);  // NC2
int16_t fld_help_48(Form* form);  // NV
int16_t fld_help_49(Form* form);  // NX1
int16_t fld_help_50(Form* form);  // NX2
int16_t fld_help_51(Form* form);  // NZ1
int16_t fld_help_52(Form* form);  // NZ2
int16_t fld_help_n(Form* form);   // ND1, ND2, NE, NW, NR, NI

// Page 10, "Channel Frequency Page", per block after the channel spacing. While no
// radio type is identified, both frequency helps list the radio types on two pages
// (a key between them).
int16_t fld_help_87(Form* form);    // channel spacing
int16_t fld_help_86_a(Form* form);  // start channel
int16_t fld_help_86_b(Form* form);  // end channel
int16_t fld_help_86_c(Form* form);  // receive frequency of the start channel
int16_t fld_help_86_d(Form* form);  // transmit frequency of the start channel
