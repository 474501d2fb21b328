// What every validate function shares: a refused value is cleared by queueing one
// clear-field key; the tables of accepted texts come from convert/item_texts.h.
//
// Every refusal names its reason, one line: the bound the value misses or the
// condition it breaks ("must be 20 to 89"). On the pages a refusal beeps and
// queues the clear-field key, and a rule's message goes to the status line. While
// a quiet_rules object lives (the rules run headless over a whole data set),
// nothing beeps, nothing is queued or shown, and the reason of the last refusal is
// kept for the caller.
#pragma once

#include <cstdint>
#include <string>

#include "convert/item_texts.h"
#include "convert/numbering.h"
#include "kit/form.h"

// Makes the form's next key the clear-field key (through delete_entry).
void clear_field(Form* form);
// A key source: puts the keyboard back and returns the clear-field key.
int delete_entry(Form* form);

// A validate function's result: 1 when ok; otherwise beeps, clears the field and
// returns 0, with why as the reason.
int16_t verdict(Form* form, bool ok, const std::string& why);
// The verdict on whether the current field's 16-bit value lies within l; the
// reason is "must be " and the bound.
int16_t verdict_within(Form* form, limits l);
// A refusal that beeps (when beep) but leaves the typed text: returns 0.
int16_t refuse_keeping_text(bool beep, const std::string& why);
// A page's completion check refuses: beeps and returns 0; at is the record
// position of the field the refusal is told under.
int16_t refuse_page(const void* at, const std::string& why);
// A rule's message for the status line (mode 1, waiting for a key).
void rule_message(const char* text);

class quiet_rules {
 public:
  quiet_rules();
  ~quiet_rules();
  quiet_rules(const quiet_rules&) = delete;
  quiet_rules& operator=(const quiet_rules&) = delete;

  // The reason of the last refusal, and where a page check told it (null for a
  // field's own refusal); both cleared by forget.
  const std::string& reason() const { return reason_; }
  const void* at() const { return at_; }
  void forget() {
    reason_.clear();
    at_ = nullptr;
  }
  void refused(const std::string& why, const void* at) {
    reason_ = why;
    at_ = at;
  }

 private:
  quiet_rules* outer_;
  std::string reason_;
  const void* at_ = nullptr;
};
