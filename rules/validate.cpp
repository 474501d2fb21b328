// The shared pieces of the validate functions: the clear-field substitution of the
// form's key source, and where a refusal goes.
#include "rules/validate.h"

#include "kit/status.h"
#include "kit/window.h"
#include "rules/field_access.h"

namespace {

// The innermost live quiet_rules, or null on the pages.
quiet_rules* quiet = nullptr;

}  // namespace

quiet_rules::quiet_rules() : outer_(quiet) { quiet = this; }
quiet_rules::~quiet_rules() { quiet = outer_; }

void clear_field(Form* form) { form->keys = delete_entry; }

int delete_entry(Form* form) {
  form->keys = vgetkey;
  return vformkey(FA_CLEAR);
}

int16_t verdict(Form* form, bool ok, const std::string& why) {
  if (ok) return 1;
  if (quiet) {
    quiet->refused(why, nullptr);
    return 0;
  }
  vbeep();
  clear_field(form);
  return 0;
}

int16_t verdict_within(Form* form, limits l) {
  return verdict(form, within(field_value(form), l), "must be " + bound_text(l));
}

int16_t refuse_keeping_text(bool beep, const std::string& why) {
  if (quiet)
    quiet->refused(why, nullptr);
  else if (beep)
    vbeep();
  return 0;
}

int16_t refuse_page(const void* at, const std::string& why) {
  if (quiet)
    quiet->refused(why, at);
  else
    vbeep();
  return 0;
}

void rule_message(const char* text) {
  if (!quiet) info(1, "%s", text);
}
