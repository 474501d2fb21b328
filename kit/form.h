// Data-entry forms.
//
// A form is a set of fields and fixed texts drawn in a window. vread runs it: the
// cursor visits the active fields in table order, keys edit the field under the
// cursor through its template, and leaving a field converts its text into the
// field's data and runs the validate callback. ESC with an abort request ends the
// form and puts back every field's data as it was when the form started.
//
// Value types: FT_INT16, FT_INT32, FT_DOUBLE, FT_TEXT, FT_YESNO. Template
// characters: '9' digit or sign, '!' any character (upper-cased), 'X' any character
// (kept as typed), '#' digit, space, sign or decimal point; any other character is
// shown and cannot be typed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/form_types.h"

struct FormField {
  int16_t type = FT_INT16;
  int row = 0, prompt_col = 0, field_col = 0;
  std::string prompt;
  std::string picture;  // one position per character of the field
  void* data = nullptr;
  uint8_t dflags = 0;
  uint8_t eflags = 0;
  std::string text;  // the edit text: one character per input position
};

struct FixedText {
  int row = 0, col = 0, attr = 0;
  std::string text;
};

struct Form {
  int16_t user = 0;    // the program's word
  // The program's: what the callbacks work on, which their Form* alone does not
  // reach (the page editor's data set). The kit never reads it.
  void* context = nullptr;
  int16_t curfld = 0;  // index of the field under the cursor
  key_source keys;     // where the next key comes from
  void* key_arg = nullptr;
  PageCallbacks page;
  FieldCallbacks field;
  form_fn field_entry = nullptr;  // runs each time the cursor enters a field
  bool abort_request = false;
  char echo = ' ';  // shown for each character of a hidden-input field
  std::vector<FormField> fields;
  std::vector<FixedText> texts;
  int window = 0;  // set while vread runs
};

// The forms' default key source: a key from the keyboard.
int vgetkey(Form* form);

Form* vpreload(int fields, int texts, void* unused1, form_fn validate, void* unused2, form_fn help);
int vdeffld(Form* form, int index, int type, int row, int prompt_col, const char* prompt,
            int field_col, int width, const char* picture, void* data, int unused);
int vdefatsa(Form* form, int index, int row, int col, int attr, const char* text);
// Runs the form in window w: 0 completed, negative aborted or failed. free_after
// deletes the form when it returns.
int vread(Form* form, int w, int free_after);
void vfree(Form* form);

// The edit text a field opens with when the form starts: its value as the type
// shows it (right-justified with DF_RJUST), or nothing for a field that starts
// blank (no EF_SHOWCUR). A value too wide for the field shows as stars, or whole
// when whole is set.
std::string opening_text(const FormField& f, bool whole = false);
// The bytes of the field's value in its record: 2, 4 or 8 by its type, a text
// its input positions and the terminating NUL.
std::size_t value_size(const FormField& f);
// The edit text that typing text into the cleared field gives, as the keys do:
// each character one its input position takes, a '!' position turning a letter
// to upper case; the blanks around text are no part of it. None when a
// character is refused or text is longer than the field.
std::optional<std::string> typed_text(const FormField& f, const std::string& text);
// Stores an edit text as the field's value, as leaving the field after typing it
// does; false, with nothing stored, when the text is no value the field can hold.
bool store_field_text(const FormField& f, const std::string& text);

// The attributes forms draw in: prompts without and with the cursor, enterable
// fields without and with the cursor, and fields that cannot be entered.
void vdeattr(int prompt, int prompt_selected, int field, int field_selected, int fixed_field);

// The data-entry key table: which key does what in a form. A key of 0 means none.
enum form_action { FA_COMPLETE, FA_CLEAR, FA_PREV_FIELD, FA_COUNT };
void vsetkey(form_action action, int key);
int vformkey(form_action action);
