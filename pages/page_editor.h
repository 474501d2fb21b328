// The page editor: shows one page of the catalogue as a form in its own window
// and lets the user edit the screen copy of the records, or draws a page for the
// printer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "kit/form.h"
#include "pages/catalogue_types.h"

// Opens the page of Edit-menu code 301 to 310 for editing (device and stream
// null) or draws it for printing: its title and rows go to stream, the open file
// of the print device named device. Returns 1, or 0 after a message.
int16_t create_form(int code, int access_level, const char* device, FILE* stream);
// The same for the page row spec, which menu code `code` opens.
int16_t show_page(int code, const form_spec& spec, int access_level, const char* device,
                  FILE* stream);
// The screen copy of every record, in record order, and putting it back: a page's
// rules store derived values besides its fields (the fleet page's lowest numbers
// and two-digit flags, the hunt page's cleared blocks), so undoing a page means
// putting back the whole copy.
std::vector<uint8_t> save_screen_copy();
void restore_screen_copy(const std::vector<uint8_t>& saved);
// Whether the screen copy holds what saved does.
bool screen_copy_is(const std::vector<uint8_t>& saved);

// The form of page p (0 to 9), or null after a message.
Form* define_form(int page);
// The form of the page row spec, or null after a message.
Form* define_form(const form_spec& spec);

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
