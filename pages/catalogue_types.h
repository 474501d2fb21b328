// The rows of the page and item catalogue: a page (form_spec), its fields
// (field_spec) and its fixed texts (fixed_string_spec), with the form callbacks
// the screen calls. What walks the pages (page editing, reading, programming,
// printing, the command line) reads these plain structures; the tables themselves
// are in pages/catalogue.h. The radio items know nothing of them (convert/).
#pragma once

#include <cstdint>

#include "data/record_kinds.h"
#include "data/records.h"
#include "kit/form_types.h"
#include "rules/field_access.h"
#include "rules/validate.h"

struct field_spec;

// Runs once after the form is defined, with the form and the field's index.
using define_fn = int16_t (*)(Form* form, int field);

struct field_spec {
  int16_t type;  // field_type
  int16_t row;
  int16_t prompt_col;
  const char* prompt;  // null or "" for a further value of the item before
  int16_t field_col;
  int16_t width;         // positions when there is no picture
  const char* picture;   // null: the type's default template of width positions
  record_place place;    // where the value lies; none ends the table
  const char* log_name;  // names the item in logs and messages when not empty
  uint8_t dflags;        // DF_*
  uint8_t eflags;        // EF_*
  key_source keys;       // made the form's key source on entry when not null
  void* key_arg;
  FieldCallbacks callbacks;  // but validate: the page editor runs the rule
  rule_fn rule;              // judges the field's value; null for none
  define_fn define;
  form_fn entry;  // runs each time the cursor enters the field
  // The code of the radio item the field shows (convert/item_table.h); empty for a
  // further value of an item, or a field that is no radio item.
  char item[9];
};

// Where a field's value lies in a copy of a data set's records; null for the end
// entry of a table.
inline uint8_t* value_in(data_set& set, const field_spec& field, copy which = copy::screen) {
  return field.place ? value_at(set, field.place, which) : nullptr;
}
inline const uint8_t* value_in(const data_set& set, const field_spec& field,
                               copy which = copy::screen) {
  return field.place ? value_at(set, field.place, which) : nullptr;
}

struct fixed_string_spec {
  int16_t row;
  int16_t col;
  int16_t attr;
  const char* text;  // null ends the table
};

struct form_spec {
  const char* title;  // the page window's title, without the "< %s >" frame
  int16_t group;      // GROUP_*
  const field_spec* fields = nullptr;
  int16_t field_count = 0;  // the entries before the end entry
  const fixed_string_spec* texts = nullptr;  // null when the page has none
  int16_t text_count = 0;
  PageCallbacks callbacks = {};  // but complete: the page editor runs the check
  page_check_fn check = nullptr;  // judges the page on F10; null for none
};

// The name an item is logged and reported under: its descriptor when not empty,
// else its prompt; null for an item without a prompt, which is never named.
inline const char* log_name_of(const field_spec& field) {
  if (!field.prompt || !*field.prompt) return nullptr;
  return field.log_name && *field.log_name ? field.log_name : field.prompt;
}

// The name an item is given in messages: its log name, else its item code.
inline const char* item_name_of(const field_spec& field) {
  const char* name = log_name_of(field);
  return name ? name : field.item;
}

// The field a failure of entry `index` of a page's field table is reported under:
// the entry itself when it has a name, else the nearest entry before it that has
// one (a further value of an item is reported under the item); null when none has.
inline const field_spec* named_field_at_or_before(const field_spec* fields, int index) {
  for (int k = index; k >= 0; --k)
    if (log_name_of(fields[k])) return &fields[k];
  return nullptr;
}
