#include "radio/compare.h"

#include <cstddef>
#include <cstring>
#include <span>

#include "pages/catalogue_types.h"
#include "data/records.h"
#include "pages/catalogue.h"
#include "radio/items.h"

namespace {

// A field's value in the screen copy and in the radio copy, and the bytes from
// there to the end of its record.
struct copies {
  const uint8_t* screen;
  const uint8_t* radio;
  std::size_t room;
};

const char* or_empty(const char* text) { return text ? text : ""; }
bool has_prompt(const field_spec& f) { return f.prompt && *f.prompt; }

// The name a line gives: the descriptor when not empty, else the prompt.
const char* name_of(const field_spec& f) {
  return f.log_name && *f.log_name ? f.log_name : or_empty(f.prompt);
}

// Which field names a line: the field itself; for the second value of a pair,
// which has no prompt, the field before it; for a real, the nearest field at or
// before it that has a prompt.
const field_spec& itself(const field_spec* page, int i) { return page[i]; }
const field_spec& pair_head(const field_spec* page, int i) {
  return i > 0 && !has_prompt(page[i]) ? page[i - 1] : page[i];
}
const field_spec& prompted(const field_spec* page, int i) {
  int j = i;
  while (j > 0 && !has_prompt(page[j])) --j;
  return has_prompt(page[j]) ? page[j] : page[i];
}

bool words_differ(copies v) { return get_i16(v.screen) != get_i16(v.radio); }
const char* text_at(const uint8_t* p) { return reinterpret_cast<const char*>(p); }
bool texts_differ(copies v) {
  return std::strncmp(text_at(v.screen), text_at(v.radio), v.room) != 0;
}
bool reals_differ(copies v) { return get_f64(v.screen) != get_f64(v.radio); }

char yes_no(const uint8_t* p) { return get_i16(p) ? 'Y' : 'N'; }
// A text ends at its NUL or at the end of its record, whichever comes first.
int text_length(copies v, const uint8_t* p) {
  return static_cast<int>(strnlen(text_at(p), v.room));
}

void integer_line(FILE* log, const char* name, copies v) {
  std::fprintf(log, "%30s      %10d     %10d\n", name, get_i16(v.screen), get_i16(v.radio));
}
void yes_no_line(FILE* log, const char* name, copies v) {
  std::fprintf(log, "%30s      %10c     %10c\n", name, yes_no(v.screen), yes_no(v.radio));
}
void text_line(FILE* log, const char* name, copies v) {
  std::fprintf(log, "%30s      %10.*s     %10.*s\n", name, text_length(v, v.screen),
               text_at(v.screen), text_length(v, v.radio), text_at(v.radio));
}
void real_line(FILE* log, const char* name, copies v) {
  std::fprintf(log, "%30s        %08.4f        %08.4f\n", name, get_f64(v.screen),
               get_f64(v.radio));
}
void uncompared_line(FILE* log, const char* name) {
  std::fprintf(log, "%s on screen is different to radio data\n", name);
}

// How a type of value is compared, listed and named.
struct comparison {
  int16_t type;
  std::size_t size;  // bytes each copy must hold
  bool (*differs)(copies);
  void (*write)(FILE*, const char* name, copies);
  const field_spec& (*named_by)(const field_spec* page, int i);
};

// The fleet page compares the first two types; the network pages all four.
constexpr comparison comparisons[] = {
    {FT_INT16, 2, words_differ, integer_line, pair_head},
    {FT_YESNO, 2, words_differ, yes_no_line, itself},
    {FT_TEXT, 1, texts_differ, text_line, itself},
    {FT_DOUBLE, 8, reals_differ, real_line, prompted},
};
constexpr std::span<const comparison> fleet_comparisons{comparisons, 2};

const comparison* comparison_of(std::span<const comparison> types, int16_t type) {
  for (const comparison& c : types)
    if (c.type == type) return &c;
  return nullptr;
}

void compare_field(FILE* log, data_set& set, const comparison& c, const field_spec* page, int i) {
  const uint8_t* screen = value_in(set, page[i], copy::screen);
  const radio_field radio = set.radio_copy_of(screen);
  if (!radio.at || radio.room < c.size) return;
  const copies v{screen, radio.at, radio.room};
  if (c.differs(v)) c.write(log, name_of(c.named_by(page, i)), v);
}

// The fleet page leaves out items 6 and 7, the two-digit numbering flags, which
// have no prompt; a type it does not compare is listed under its prompt.
void fleet_item(FILE* log, data_set& set, const field_spec* page, int i) {
  const field_spec& f = page[i];
  if (std::strcmp(f.item, "6") == 0 || std::strcmp(f.item, "7") == 0) return;
  if (const comparison* c = comparison_of(fleet_comparisons, f.type))
    compare_field(log, set, *c, page, i);
  else
    uncompared_line(log, or_empty(f.prompt));
}

void network_item(FILE* log, data_set& set, const field_spec* page, int i) {
  if (const comparison* c = comparison_of(comparisons, page[i].type))
    compare_field(log, set, *c, page, i);
  else
    uncompared_line(log, name_of(page[i]));
}

// Calls each for every field of the group's pages that is both read and programmed.
void walk_group(FILE* log, data_set& set, std::span<const form_spec> pages, int16_t group,
                void (*each)(FILE*, data_set&, const field_spec*, int)) {
  for (const form_spec& p : pages) {
    if (p.group != group) continue;
    for (int i = 0; i < p.field_count; ++i)
      if (const item_ref item = item_of(p.fields[i]); item && item.row->mode == item_mode::both)
        each(log, set, p.fields, i);
  }
}

}  // namespace

int16_t compare_fleets(FILE* log, data_set& set, std::span<const form_spec> pages) {
  if (log) walk_group(log, set, pages, GROUP_FLEET, fleet_item);
  return 1;
}

int16_t compare_networks(FILE* log, data_set& set, std::span<const form_spec> pages) {
  if (log) walk_group(log, set, pages, GROUP_NETWORK, network_item);
  return 1;
}
