// The page editor: builds a page's form from the catalogue, runs it in the page
// window, and adds the program's own field rules around the form kit.
#include "pages/page_editor.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "data/records.h"
#include "kit/colour_file.h"
#include "kit/status.h"
#include "kit/window.h"
#include "pages/catalogue.h"
#include "rules/help_window.h"
#include "rules/page_context.h"
#include "rules/page_instructions.h"

namespace {

// The page window: 30 content rows of which 18 show, inside a single frame.
constexpr int page_rows = 30;
constexpr int page_cols = 78;
constexpr int page_view_rows = 18;

// The queue size a despatcher mobile gets.
constexpr int16_t despatcher_queue_size = 19;

// Has keysim type `number` into the field being entered.
void autotype(Form* form, int number) { type_into(form, std::to_string(number)); }

// Types 0 when `decides` is 0, else the fleet's value at `fleet_offset` unless the
// calls are restricted by the flag at `restrict_flag`.
void fill_range_end(Form* form, int16_t decides, std::size_t restrict_flag,
                    std::size_t fleet_offset) {
  const data_set& set = set_of(form);
  if (decides == 0)
    autotype(form, 0);
  else if (!unit2_word(set, restrict_flag))
    autotype(form, fleet_word(set, fleet_offset));
}

// A key source: puts the keyboard back and returns the clear-field key.
int delete_entry(Form* form) {
  form->keys = vgetkey;
  return vformkey(FA_CLEAR);
}

// Shows a rule's verdict as the page does: its message on the status line first;
// a refusal beeps and clears the field as the verdict asks (the form puts the
// value before back); an acceptance may send the cursor on after another field.
// Returns 1 for accepted.
int16_t shown(Form* form, const verdict& v) {
  if (v.message) info(1, "%s", v.message);
  if (!v.ok) {
    if (v.shown != refusal_shown::silent) vbeep();
    if (v.shown == refusal_shown::beep_and_clear) form->keys = delete_entry;
    return 0;
  }
  if (const int i = v.field ? field_index(form_specs[form->user], v.field) : -1; i >= 0)
    form->curfld = static_cast<int16_t>(i);
  return 1;
}

// The form's validate callback: the rule of the field being left.
int16_t run_rule(Form* form) {
  page_context& c = context_of(form);
  const field_spec& f = form_specs[form->user].fields[form->curfld];
  return shown(form, f.rule(c.set, f.place, c.memory));
}

// The form's completion callback: the page's check, which beeps when it refuses.
int16_t run_page_check(Form* form) {
  page_context& c = context_of(form);
  const verdict v = form_specs[form->user].check(c.set, c.memory);
  if (!v.ok) vbeep();
  return v.ok ? 1 : 0;
}

// Removes the page window and the instructions after a page.
void close_page(int w) {
  conceal_info_win();
  vdelete(w, 0);
}

}  // namespace

page_end create_form(data_set& set, rule_memory& memory, int code, int access_level,
                     const char* device, FILE* stream) {
  const int p = code - first_page_code;
  if (p < 0 || p >= page_count) return page_end::failed;
  return show_page(set, memory, code, form_specs[p], access_level, device, stream);
}

page_end show_page(data_set& set, rule_memory& memory, int code, const form_spec& spec,
                   int access_level, const char* device, FILE* stream) {
  const int w = vcreat(page_rows, page_cols, ATTR_SCREEN, 0);
  vwind(w, page_view_rows, page_cols, 0, 0);
  vlocate(w, 1, 1);
  vframe(w, ATTR_BORDER, frsingl);
  char title[64];
  std::snprintf(title, sizeof title, "< %s >", spec.title);
  vtitle(w, ATTR_TITLE, title);

  Form* form = define_form(set, spec);
  if (!form) {
    vdelete(w, 0);
    return page_end::failed;
  }
  form->user = static_cast<int16_t>(code - first_page_code);
  if (visible(w, 1, 1) < 0) {
    vfree(form);
    vdelete(w, 0);
    return page_end::failed;
  }
  info(0, "%s", instr);

  const bool read_only = access_level < 1 && code >= network_identity_code;
  if (read_only)
    for (FormField& f : form->fields) f.dflags &= static_cast<uint8_t>(~DF_ENTERABLE);
  const bool printing = device && stream;
  if (printing)
    for (FormField& f : form->fields) f.dflags &= static_cast<uint8_t>(~(DF_ENTERABLE | DF_ACTIVE));

  const data_set before = set;
  page_context context{set, memory};
  form->context = &context;
  const int result = vread(form, w, 0);
  const bool abandoned = result != 0 && form->abort_request;
  vfree(form);
  // A read-only page changes nothing, not even through its completion check.
  if (read_only || abandoned) set = before;
  if (result != 0 && !abandoned) {
    info(1, "Problem with vread in unit_ident, error# %d", result);
    close_page(w);
    return page_end::failed;
  }
  if (printing) {
    std::fprintf(stream, "%s\n", spec.title);
    if (vfputwin(w, stream) != w) info(1, "Problem with print utility");
  }
  close_page(w);
  return abandoned ? page_end::abandoned : page_end::completed;
}

Form* define_form(data_set& set, int page) {
  if (page < 0 || page >= page_count) {
    info(1, "Problem with vpreload in define_form");
    return nullptr;
  }
  return define_form(set, form_specs[page]);
}

Form* define_form(data_set& set, const form_spec& spec) {
  Form* form = vpreload(spec.field_count, spec.text_count, nullptr, nullptr, nullptr, nullptr);
  if (!form) {
    info(1, "Problem with vpreload in define_form");
    return nullptr;
  }
  for (int i = 0; i < spec.field_count; ++i) {
    const field_spec& f = spec.fields[i];
    // A hidden field draws nothing, not even a prompt that a check gave it as a name.
    const char* prompt = f.dflags == 0 && f.eflags == 0 ? nullptr : f.prompt;
    if (vdeffld(form, i, f.type, f.row, f.prompt_col, prompt, f.field_col, f.width, f.picture,
                value_in(set, f), 0) != 0) {
      info(1, "Problem with %d. vdeffld in define_form", i);
      vfree(form);
      return nullptr;
    }
  }
  for (int j = 0; j < spec.text_count; ++j) {
    const fixed_string_spec& t = spec.texts[j];
    if (vdefatsa(form, j, t.row, t.col, t.attr, t.text) != 0) {
      info(1, "Problem with %d. vdefatsa in define_form", j);
      vfree(form);
      return nullptr;
    }
  }
  form->page = spec.callbacks;
  form->page.complete = spec.check ? run_page_check : nullptr;
  form->field_entry = field_set_fct;
  for (int i = 0; i < spec.field_count; ++i) {
    form->fields[i].dflags = spec.fields[i].dflags;
    form->fields[i].eflags = spec.fields[i].eflags;
  }
  for (int i = 0; i < spec.field_count; ++i)
    if (spec.fields[i].define) spec.fields[i].define(form, i);
  return form;
}

int16_t field_set_fct(Form* form) {
  close_help_window();
  const field_spec& f = form_specs[form->user].fields[form->curfld];
  if (f.keys) form->keys = f.keys;
  form->key_arg = f.key_arg;
  form->field = f.callbacks;
  form->field.validate = f.rule ? run_rule : nullptr;
  if (f.entry) f.entry(form);
  return 1;
}

int16_t extnd_decl_1(Form* form, int field) {
  FormField& f = form->fields[field];
  bool zero = false;
  switch (f.type) {
    case FT_INT16: zero = get_i16(f.data) == 0; break;
    case FT_INT32: zero = get_i32(f.data) == 0; break;
    case FT_DOUBLE: zero = get_f64(f.data) == 0.0; break;
    default: break;
  }
  if (zero) f.eflags &= static_cast<uint8_t>(~EF_SHOWCUR);
  return 1;
}

int16_t fldset_88(Form* form) {
  const data_set& set = set_of(form);
  if (!unit2_word(set, unit2_field::restrict_indiv))
    autotype(form, fleet_word(set, fleet_field::lowest_indiv));
  return 1;
}

int16_t fldset_99(Form* form) {
  fill_range_end(form, unit2_word(set_of(form), unit2_field::lowest_indiv),
                 unit2_field::restrict_indiv, fleet_field::highest_indiv);
  return 1;
}

int16_t fldset_89(Form* form) {
  fill_range_end(form, fleet_word(set_of(form), fleet_field::highest_group),
                 unit2_field::restrict_group, fleet_field::lowest_group);
  return 1;
}

int16_t fldset_100(Form* form) {
  fill_range_end(form, unit2_word(set_of(form), unit2_field::lowest_group),
                 unit2_field::restrict_group, fleet_field::highest_group);
  return 1;
}

int16_t fldset_105(Form* form) {
  if (unit2_word(set_of(form), unit2_field::despatcher_mobile) == 1)
    autotype(form, despatcher_queue_size);
  return 1;
}

int16_t fill_in_channel_no(Form* form) {
  using netwk_field::channel_blocks;
  const data_set& set = set_of(form);
  const int number =
      current_entry(form, channel_blocks) == 0
          ? network_word(set, netwk_field::lowest_channel)
          : entry_word(form, channel_blocks, -1, netwk_field::channel_block::last_channel) + 1;
  if (number <= network_word(set, netwk_field::highest_channel)) autotype(form, number);
  return 1;
}
