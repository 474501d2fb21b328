// What the callbacks of an open page work on besides their form: the page editor
// makes one for each page it runs and puts it in the form's context.
#pragma once

#include <cstddef>
#include <string>

#include "data/records.h"
#include "kit/form.h"
#include "rules/field_access.h"
#include "rules/validate.h"

// What keysim types into the field being entered (rules/help_window.h), and how
// far it got.
struct typing {
  std::string text;
  std::size_t next = 0;  // the character it types next
  bool cleared = false;  // the clear-field key went first
};

struct page_context {
  data_set& set;                 // the data set the page edits
  rule_memory& memory;           // what its rules remember, from one visit to the next
  typing typed{};                // what a pick-list or a field entry action has keysim type
  std::string* taken = nullptr;  // while help_text runs: where the help texts go
};

// The context of a form the page editor runs.
inline page_context& context_of(const Form* form) {
  return *static_cast<page_context*>(form->context);
}
inline data_set& set_of(const Form* form) { return context_of(form).set; }

// The place of the field under the form's cursor in its context's data set; no
// place for a field whose value lies in none of its records.
record_place current_place(const Form* form);

// Member m of an entry of table t in the form's data set: of the entry of the
// field under the cursor when dk is 0, of the one before when dk is -1.
inline record_place entry_place(const Form* form, const entry_table& t, int dk, std::size_t m) {
  const record_place field = current_place(form);
  return entry_member(field, t, entry_index(field, t) + dk, m);
}
inline int16_t entry_word(const Form* form, const entry_table& t, int dk, std::size_t m) {
  return word_at(set_of(form), entry_place(form, t, dk, m));
}
// The index of the entry of table t that the field under the cursor lies in.
inline int current_entry(const Form* form, const entry_table& t) {
  return entry_index(current_place(form), t);
}
