#include "pages/listing.h"

#include <memory>

#include "kit/cp437.h"
#include "kit/form.h"
#include "pages/catalogue.h"
#include "pages/page_editor.h"

namespace {

bool has_text(const char* s) { return s && *s; }

bool starts_item(const field_spec& f) { return f.item[0] != '\0' || has_text(f.prompt); }

std::string name_of(const field_spec& f, const listed_page& page) {
  if (has_text(f.log_name)) return f.log_name;
  if (has_text(f.prompt)) return f.prompt;
  return page.items.empty() ? std::string() : page.items.back().name;
}

std::string shown_value(const FormField& f) {
  std::string text = opening_text(f, true);
  text.erase(text.find_last_not_of(' ') + 1);
  text = kit::cp437_to_utf8(text);
  // The conversion keeps line feeds for printing; a value stays on its line with
  // the character the screen shows instead.
  const std::string line_feed_glyph = "\u25d9";
  for (std::size_t at; (at = text.find('\n')) != std::string::npos;)
    text.replace(at, 1, line_feed_glyph);
  return text;
}

}  // namespace

listed_page list_page(const data_set& set, int p) {
  listed_page page{form_specs[p].title, {}, {}};
  // The catalogue's own pages always make a form; it is only shown, never run, so
  // the data set is only read.
  const std::unique_ptr<Form, void (*)(Form*)> form(define_form(const_cast<data_set&>(set), p),
                                                    vfree);
  const form_spec& spec = form_specs[p];
  for (int i = 0; i < spec.field_count; ++i) {
    const field_spec& f = spec.fields[i];
    if (!(f.eflags & EF_SHOWCUR)) continue;
    page.item_of_field.resize(static_cast<std::size_t>(i), -1);
    if (starts_item(f) || page.items.empty()) page.items.push_back({name_of(f, page), f.item, {}});
    page.items.back().values.push_back(shown_value(form->fields[i]));
    page.item_of_field.push_back(static_cast<int>(page.items.size()) - 1);
  }
  page.item_of_field.resize(static_cast<std::size_t>(spec.field_count), -1);
  return page;
}

std::vector<listed_page> list_data_set(const data_set& set) {
  std::vector<listed_page> pages;
  for (int p = 0; p < page_count; ++p) pages.push_back(list_page(set, p));
  return pages;
}

std::string item_key(const listed_item& item) { return item.item.empty() ? item.name : item.item; }

int item_index(const listed_page& page, const std::string& key) {
  for (std::size_t k = 0; k < page.items.size(); ++k)
    if (item_key(page.items[k]) == key) return static_cast<int>(k);
  return -1;
}

std::string joined_values(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values) text += (text.empty() ? "" : " ") + v;
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<item_difference> differences(const std::vector<listed_page>& a,
                                         const std::vector<listed_page>& b,
                                         const std::function<bool(const listed_item&)>& compared) {
  std::vector<item_difference> found;
  // Both listings come from the one catalogue, so their pages and items pair up.
  for (std::size_t p = 0; p < a.size() && p < b.size(); ++p)
    for (std::size_t i = 0; i < a[p].items.size() && i < b[p].items.size(); ++i) {
      const listed_item& x = a[p].items[i];
      const listed_item& y = b[p].items[i];
      if (x == y || (compared && !compared(x))) continue;
      found.push_back({a[p].title, x, y.values});
    }
  return found;
}

std::string difference_line(const item_difference& d) {
  const std::string code = d.a.item.empty() ? "" : " (" + d.a.item + ")";
  return d.page + ": " + d.a.name + code + ": " + joined_values(d.a.values) + " -> " +
         joined_values(d.b_values);
}
