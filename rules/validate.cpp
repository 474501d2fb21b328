// The shared pieces of the validate functions: the clear-field substitution of the
// form's key source.
#include "rules/validate.h"

#include "kit/window.h"
#include "rules/field_access.h"

void clear_field(Form* form) { form->keys = delete_entry; }

int delete_entry(Form* form) {
  form->keys = vgetkey;
  return vformkey(FA_CLEAR);
}

int16_t verdict(Form* form, bool ok) {
  if (ok) return 1;
  vbeep();
  clear_field(form);
  return 0;
}

int16_t verdict_within(Form* form, limits l) { return verdict(form, within(field_value(form), l)); }
