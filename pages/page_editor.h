// The page editor: shows one page of the catalogue as a form in its own window
// and lets the user edit the screen copy of a data set's records, or draws a page
// for the printer.
#pragma once

#include <cstdint>
#include <cstdio>

#include "data/records.h"
#include "kit/form.h"
#include "pages/catalogue_types.h"

// The Edit menu's codes of the ten pages, in page order: page p opens at
// first_page_code + p.
enum page_code : int {
  first_page_code = 301,
  unit_identities_code = first_page_code,
  single_digit_calls_code,
  acquisition_code,
  fleet_identities_code,
  network_identity_code,
  network_hunt_code,
  normal_hunt_code,
  network_timeouts_code,
  error_parameters_code,
  channel_frequencies_code,
  last_page_code = channel_frequencies_code,
};

// How a page ended: completed with F10 (or drawn for printing), abandoned with
// ESC, or not shown at all (after a message, or for a code of no page).
enum class page_end : uint8_t { completed, abandoned, failed };

// Opens the page of Edit-menu code 301 to 310 over the data set for editing
// (device and stream null) or draws it for printing: its title and rows go to
// stream, the open file of the print device named device. A page abandoned with
// ESC, and a page the access level only shows, leave the data set as they found
// it: a page's rules store derived values besides its fields (the fleet page's
// lowest numbers and two-digit flags, the hunt page's cleared blocks), so
// undoing a page puts back the whole set. What the rules remember (memory) is
// the caller's and lasts from one visit of a page to the next.
page_end create_form(data_set& set, rule_memory& memory, int code, int access_level,
                     const char* device, FILE* stream);
// The same for the page row spec, which menu code `code` opens.
page_end show_page(data_set& set, rule_memory& memory, int code, const form_spec& spec,
                   int access_level, const char* device, FILE* stream);

// The form of page p (0 to 9) over the data set's screen copy, or null after a
// message.
Form* define_form(data_set& set, int page);
// The form of the page row spec, or null after a message.
Form* define_form(data_set& set, const form_spec& spec);

// The form's field entry callback: installs the entered field's callbacks.
int16_t field_set_fct(Form* form);
// Opens a zero numeric field blank.
int16_t extnd_decl_1(Form* form, int field);
// Field entry actions that type a derived value into the field.
int16_t fldset_88(Form* form);
int16_t fldset_99(Form* form);
int16_t fldset_89(Form* form);
int16_t fldset_100(Form* form);
int16_t fldset_105(Form* form);
int16_t fill_in_channel_no(Form* form);
