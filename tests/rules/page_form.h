// A form over one catalogue page's real record fields, for driving validate
// functions directly: the fields as vread holds them, in catalogue order.
#pragma once

#include "kit/form.h"
#include "pages/catalogue.h"

namespace test {

// The form of page p (1 to 10); free it with vfree.
inline Form* page_form(int p) {
  const field_spec* fields = form_specs[p - 1].fields;
  int n = 0;
  while (fields[n].place) ++n;
  Form* form = vpreload(n, 0, nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < n; ++i) {
    const field_spec& f = fields[i];
    vdeffld(form, i, f.type, f.row, f.prompt_col, f.prompt, f.field_col, f.width, f.picture,
            value_in(global_records, f), 0);
  }
  return form;
}

}  // namespace test
