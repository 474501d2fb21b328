// The page editor: builds a page's form from the catalogue, runs it in the page
// window, and adds the program's own field rules around the form kit.
#include "pages/page_editor.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/records.h"
#include "kit/colour_file.h"
#include "kit/status.h"
#include "kit/window.h"
#include "pages/catalogue.h"
#include "rules/help_window.h"
#include "rules/page_instructions.h"

namespace {

constexpr int first_code = 301;
constexpr int first_network_code = 305;

// The page window: 30 content rows of which 18 show, inside a single frame.
constexpr int page_rows = 30;
constexpr int page_cols = 78;
constexpr int page_view_rows = 18;

// The queue size a despatcher mobile gets.
constexpr int16_t despatcher_queue_size = 19;

// Page 10: the index of block 1's first channel, and how far apart the first
// channel of a block and the last channel of the block before are.
constexpr int first_block_field = 2;
constexpr int back_to_previous_last = 3;

// What the field entry actions type.
char buffer[10];

// Has keysim type `number` into the field being entered.
void autotype(Form* form, int number) {
  std::snprintf(buffer, sizeof buffer, "%d", number);
  autotype_ptr = buffer;
  form->keys = keysim;
}

// Types 0 when `decides` is 0, else the fleet's value at `fleet_offset` unless the
// calls are restricted by the flag at `restrict_flag`.
void fill_range_end(Form* form, int16_t decides, std::size_t restrict_flag,
                    std::size_t fleet_offset) {
  if (decides == 0)
    autotype(form, 0);
  else if (!unit2_word(global_records, restrict_flag))
    autotype(form, fleet_word(global_records, fleet_offset));
}

// Removes the page window and the instructions after a page.
void close_page(int w) {
  conceal_info_win();
  vdelete(w, 0);
}

}  // namespace

namespace {

// The screen copy of every record: ESC and a read-only page put the whole copy
// back as the page found it.
struct screen_record {
  uint8_t* bytes;
  std::size_t size;
};
const screen_record screen_records[] = {{global_records.unit[0], unit_size},
                                        {global_records.unit2[0], unit2_size},
                                        {global_records.fleet[0], fleet_size},
                                        {global_records.netwk[0], netwk_size},
                                        {global_records.netwk2[0], netwk2_size}};

}  // namespace

std::vector<uint8_t> save_screen_copy() {
  std::size_t size = 0;
  for (const screen_record& r : screen_records) size += r.size;
  std::vector<uint8_t> saved;
  saved.reserve(size);
  for (const screen_record& r : screen_records)
    saved.insert(saved.end(), r.bytes, r.bytes + r.size);
  return saved;
}

bool screen_copy_is(const std::vector<uint8_t>& saved) {
  std::size_t at = 0;
  for (const screen_record& r : screen_records) {
    if (at + r.size > saved.size() || std::memcmp(r.bytes, saved.data() + at, r.size) != 0)
      return false;
    at += r.size;
  }
  return at == saved.size();
}

void restore_screen_copy(const std::vector<uint8_t>& saved) {
  std::size_t at = 0;
  for (const screen_record& r : screen_records) {
    std::memcpy(r.bytes, saved.data() + at, r.size);
    at += r.size;
  }
}

int16_t create_form(int code, int access_level, const char* device, FILE* stream) {
  const int p = code - first_code;
  if (p < 0 || p >= page_count) return 0;
  return show_page(code, form_specs[p], access_level, device, stream);
}

int16_t show_page(int code, const form_spec& spec, int access_level, const char* device,
                  FILE* stream) {
  const int w = vcreat(page_rows, page_cols, ATTR_SCREEN, 0);
  vwind(w, page_view_rows, page_cols, 0, 0);
  vlocate(w, 1, 1);
  vframe(w, ATTR_BORDER, frsingl);
  char title[64];
  std::snprintf(title, sizeof title, "< %s >", spec.title);
  vtitle(w, ATTR_TITLE, title);

  Form* form = define_form(spec);
  if (!form) {
    vdelete(w, 0);
    return 0;
  }
  form->user = static_cast<int16_t>(code - first_code);
  if (visible(w, 1, 1) < 0) {
    vfree(form);
    vdelete(w, 0);
    return 0;
  }
  info(0, "%s", instr);

  const bool read_only = access_level < 1 && code >= first_network_code;
  if (read_only)
    for (FormField& f : form->fields) f.dflags &= static_cast<uint8_t>(~DF_ENTERABLE);
  const bool printing = device && stream;
  if (printing)
    for (FormField& f : form->fields) f.dflags &= static_cast<uint8_t>(~(DF_ENTERABLE | DF_ACTIVE));

  const std::vector<uint8_t> before = save_screen_copy();
  const int result = vread(form, w, 1);
  // A read-only page changes nothing, not even through its completion check.
  if (read_only || (result != 0 && cancel_flag != 0)) restore_screen_copy(before);
  if (result != 0 && cancel_flag == 0) {
    info(1, "Problem with vread in unit_ident, error# %d", result);
    close_page(w);
    return 0;
  }
  if (printing) {
    std::fprintf(stream, "%s\n", spec.title);
    if (vfputwin(w, stream) != w) info(1, "Problem with print utility");
  }
  close_page(w);
  return 1;
}

Form* define_form(int page) {
  if (page < 0 || page >= page_count) {
    info(1, "Problem with vpreload in define_form");
    return nullptr;
  }
  return define_form(form_specs[page]);
}

Form* define_form(const form_spec& spec) {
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
                f.data, 0) != 0) {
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
  if (!unit2_word(global_records, unit2_field::restrict_indiv))
    autotype(form, fleet_word(global_records, fleet_field::lowest_indiv));
  return 1;
}

int16_t fldset_99(Form* form) {
  fill_range_end(form, unit2_word(global_records, unit2_field::lowest_indiv), unit2_field::restrict_indiv,
                 fleet_field::highest_indiv);
  return 1;
}

int16_t fldset_89(Form* form) {
  fill_range_end(form, fleet_word(global_records, fleet_field::highest_group), unit2_field::restrict_group,
                 fleet_field::lowest_group);
  return 1;
}

int16_t fldset_100(Form* form) {
  fill_range_end(form, unit2_word(global_records, unit2_field::lowest_group), unit2_field::restrict_group,
                 fleet_field::highest_group);
  return 1;
}

int16_t fldset_105(Form* form) {
  if (unit2_word(global_records, unit2_field::despatcher_mobile) == 1) autotype(form, despatcher_queue_size);
  return 1;
}

int16_t fill_in_channel_no(Form* form) {
  const int i = form->curfld;
  const int previous_last = i - back_to_previous_last;
  const int number = previous_last < first_block_field
                         ? network_word(global_records, netwk_field::lowest_channel)
                         : get_i16(form->fields[previous_last].data) + 1;
  if (number <= network_word(global_records, netwk_field::highest_channel)) autotype(form, number);
  return 1;
}
