// The field help window, the pick-lists that type a chosen value into a field,
// and keysim, the key source that does the typing.
#pragma once

#include <cstdint>
#include <string>

#include "kit/form.h"

// The help window on screen; greater than 0 while one exists.
extern int16_t h_win;

// Deletes the help window if one is open; h_win is 0 afterwards.
void close_help_window();

// Shows a formatted help text of up to seven lines in the help window; returns
// the window, or 0 after "Error whilst forming the help window". For the form of a
// page whose help help_text takes, the text goes there instead; form is null for
// a form that is no page's.
int16_t help_screen(const Form* form, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Keeps window in h_win and returns it, as a field's help function returns it.
int16_t kept_help(int16_t window);
// The help of a range's two numbers (the hunt blocks, the call restriction ranges).
int16_t range_help(const Form* form, int lowest, int highest);

// A key source that types the text of the page's typing (rules/page_context.h)
// into the field: the clear-field key, the characters, then Down, after which
// the form's keyboard source is back.
int keysim(Form* form);
// Has keysim type text into the field being entered of a page's form.
void type_into(Form* form, std::string text);

// Shows first in the help window, waits for a key, then shows second in its place;
// returns the second window (also in h_win), or 0 after a failure message.
int16_t two_page_help(const Form* form, const char* first, const char* second);

// Help of a preset's call type and of an authorisation's cover: a pick-list whose
// chosen value keysim then types into the field ("SC", "ED", "LD"; the covers);
// ESC changes nothing. Returns 1, or 0 after "Error whilst preparing help screen".
int16_t fld_help_10(Form* form);
int16_t fld_help_16_a(Form* form);

// The help text that help gives for the field under the cursor of a page's form,
// taken without a window or a key: both pages of a two-page help one after the
// other, a pick-list as its values with their meanings; lines end with '\n'.
std::string help_text(Form* form, form_fn help);
