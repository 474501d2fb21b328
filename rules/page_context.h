// What the callbacks of an open page work on besides their form: the page editor
// makes one for each page it runs and puts it in the form's context.
#pragma once

#include <string>

#include "data/records.h"
#include "kit/form.h"

struct page_context {
  data_set& set;        // the data set the page edits
  std::string typed{};  // what a field entry action has keysim type
};

// The context of a form the page editor runs.
inline page_context& context_of(const Form* form) {
  return *static_cast<page_context*>(form->context);
}
inline data_set& set_of(const Form* form) { return context_of(form).set; }
