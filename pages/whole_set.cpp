#include "pages/whole_set.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "convert/checks.h"
#include "kit/cp437.h"
#include "kit/form.h"
#include "pages/catalogue.h"
#include "pages/listing.h"
#include "pages/page_editor.h"
#include "rules/help_window.h"
#include "rules/page_context.h"
#include "rules/validate.h"

namespace {

// A failure of entry `field` of page `page`'s table.
struct found {
  int page, field;
  std::string reason;
  std::string values = {};  // the values judged, when not the item's own
};

using form_ptr = std::unique_ptr<Form, void (*)(Form*)>;

form_ptr page_form(data_set& set, int p) {
  form_ptr form(define_form(set, p), vfree);
  if (form) form->user = static_cast<int16_t>(p);
  return form;
}

std::string trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The value as the page would show it, also for a field that opens blank.
std::string value_text(FormField f) {
  f.eflags |= EF_SHOWCUR;
  return kit::cp437_to_utf8(trimmed(opening_text(f, true)));
}

bool is_blank(const FormField& f) {
  const auto* bytes = static_cast<const uint8_t*>(f.data);
  if (f.type == FT_TEXT) return bytes[0] == 0;
  for (std::size_t k = 0; k < value_size(f); ++k)
    if (bytes[k] != 0) return false;
  return true;
}

// A field as a reason names it: its name, else its item code.
std::string title_of(const field_spec& f) {
  if (const char* name = log_name_of(f)) return name;
  if (const item_ref item = find_item(f.item); item && item.row->name) return item.row->name;
  return std::string("item ") + f.item;
}

// What the rule just run stored besides the data set's values, put back: empty
// when it stored nothing.
std::string stored_by_rule(const form_spec& spec, const Form& form, data_set& set,
                           const data_set& saved) {
  if (set == saved) return {};
  std::vector<std::string> after;
  for (const FormField& f : form.fields) after.push_back(value_text(f));
  set = saved;
  for (std::size_t j = 0; j < form.fields.size(); ++j)
    if (const std::string before = value_text(form.fields[j]); before != after[j])
      return "sets " + title_of(spec.fields[j]) + " to " + after[j] + ", the data set holds " +
             before;
  return "the values it derives differ from the data set's";
}

// The entry of the page a page check's refusal is told under: the one at the
// place; else the first one with a rule.
int told_under(const form_spec& spec, record_place place) {
  if (const int i = field_index(spec, place); i >= 0) return i;
  for (int i = 0; i < spec.field_count; ++i)
    if (spec.fields[i].rule) return i;
  return 0;
}

// The page's completion check over what its fields hold.
void complete_page(int p, const Form& form, data_set& set, rule_memory& memory,
                   const data_set& saved, std::vector<found>& out) {
  const form_spec& spec = form_specs[p];
  if (!spec.check) return;
  if (const verdict v = spec.check(set, memory); !v.ok) {
    out.push_back({p, told_under(spec, v.field), v.reason});
  } else {
    std::vector<std::string> after;
    for (const FormField& f : form.fields) after.push_back(value_text(f));
    set = saved;
    for (int j = 0; j < spec.field_count; ++j)
      if (value_text(form.fields[j]) != after[j])
        out.push_back({p, j, "lies after the end of its list, which the page clears"});
  }
  set = saved;
}

// What a walk over a page's rules judges: the fields from first to end (those
// before only give the rules their context, as the cursor passed them), and
// whether an accepted value's derived values stay (a value entered) or the data
// set is put back after each field (a check).
struct walk_range {
  int first, end;
  bool keep;
};

// Runs the rules of page p's fields up to r.end in the cursor's order, the
// failures of the judged ones into out. Returns where the walk stopped: r.end, or
// the field whose rule ended the page's list (the cursor goes back up then).
int walk_fields(int p, const Form& form, data_set& set, rule_memory& memory, walk_range r,
                std::vector<found>& out) {
  const form_spec& spec = form_specs[p];
  const data_set saved = set;
  int skipped_to = -1;
  for (int i = 0; i < r.end; ++i) {
    const field_spec& f = spec.fields[i];
    if (!f.rule || !(f.dflags & DF_ENTERABLE)) continue;
    const bool judged = i >= r.first;
    if (i <= skipped_to) {
      if (judged && !is_blank(form.fields[i]))
        out.push_back({p, i, "must be blank: the page skips it when the number before is given"});
      continue;
    }
    const verdict v = f.rule(set, f.place, memory);
    const bool ok = v.ok;
    const int moved_to = v.field ? field_index(spec, v.field) : i;
    if (judged && !ok)
      out.push_back({p, i, v.reason});
    else if (judged && !r.keep)
      if (std::string stored = stored_by_rule(spec, form, set, saved); !stored.empty())
        out.push_back({p, i, stored});
    if (!judged || !r.keep) set = saved;
    if (ok && moved_to > i) skipped_to = moved_to;
    if (ok && moved_to < i) return i;
  }
  return r.end;
}

// Every field's rule of page p, then its completion check.
void walk_page(int p, data_set& set, rule_memory& memory, std::vector<found>& out) {
  const form_ptr form = page_form(set, p);
  if (!form) return;
  const data_set saved = set;
  walk_fields(p, *form, set, memory, {0, form_specs[p].field_count, false}, out);
  complete_page(p, *form, set, memory, saved, out);
}

// The checks before programming, as the programming run has them: last page first.
void run_checks(data_set& set, std::vector<found>& out) {
  for (int p = page_count - 1; p >= 0; --p) {
    const field_spec* fields = form_specs[p].fields;
    for (int i = 0; fields[i].place; ++i) {
      const item_ref item = fields[i].item[0] ? find_item(set, fields[i].item) : item_ref{};
      if (!item || !check_fails(item)) continue;
      // A value without a name of its own or of its item fails under the nearest
      // named field before it.
      const field_spec* named = item.row->name ? &fields[i] : named_field_at_or_before(fields, i);
      out.push_back({p, static_cast<int>((named ? named : &fields[i]) - fields),
                     check_condition(*item.set, item.row->check),
                     check_values(*item.set, item.row->check)});
    }
  }
}

std::string help_of(data_set& set, int p, int field) {
  const form_fn help = form_specs[p].fields[field].callbacks.help;
  const form_ptr form = page_form(set, p);
  if (!help || !form) return {};
  rule_memory memory;
  page_context context{set, memory};
  form->context = &context;
  form->curfld = static_cast<int16_t>(field);
  return kit::cp437_to_utf8(help_text(form.get(), help));
}

set_failure failure_of(data_set& set, const found& f, const listed_page& page) {
  const field_spec& spec = form_specs[f.page].fields[f.field];
  set_failure failure{page.title, title_of(spec), spec.item,
                      "",         f.reason,       help_of(set, f.page, f.field)};
  const int k = page.item_of_field[static_cast<std::size_t>(f.field)];
  if (k >= 0) {
    const listed_item& item = page.items[static_cast<std::size_t>(k)];
    failure.name = item.name;
    failure.item = item.item;
    failure.value = trimmed(joined_values(item.values));
  }
  if (!f.values.empty()) failure.value = f.values;
  return failure;
}

}  // namespace

std::string failure_line(const set_failure& f) {
  const std::string code = f.item.empty() ? "" : " (" + f.item + ")";
  return f.page + ": " + f.name + code + ": " + (f.value.empty() ? "(blank)" : f.value) + ": " +
         f.reason;
}

std::vector<set_failure> whole_set_failures(data_set& set) {
  std::vector<found> by_rules;
  rule_memory memory;
  for (int p = 0; p < page_count; ++p) walk_page(p, set, memory, by_rules);
  // The listing of each page that fails, to name its items: by the rules, as
  // the data set holds them before the checks clear what their lists end.
  std::map<int, listed_page> pages;
  const auto listed = [&pages, &set](int p) -> const listed_page& {
    auto at = pages.find(p);
    return at != pages.end() ? at->second : pages.emplace(p, list_page(set, p)).first->second;
  };
  for (const found& f : by_rules) listed(f.page);
  std::vector<found> by_checks;
  run_checks(set, by_checks);

  // One failure per item: the pages' rules first, then the checks.
  std::map<std::pair<int, int>, found> first;
  for (const std::vector<found>* list : {&by_rules, &by_checks})
    for (const found& f : *list) {
      const listed_page& page = listed(f.page);
      const int k = page.item_of_field[static_cast<std::size_t>(f.field)];
      first.try_emplace({f.page, k >= 0 ? k : -1 - f.field}, f);
    }
  std::map<std::pair<int, int>, const found*> ordered;
  for (const auto& [key, f] : first) ordered.emplace(std::pair{f.page, f.field}, &f);
  std::vector<set_failure> failures;
  for (const auto& [key, f] : ordered) failures.push_back(failure_of(set, *f, listed(f->page)));
  return failures;
}

std::optional<entry_refusal> enter_item(data_set& set, int page_code, const std::string& item,
                                        const std::vector<std::string>& texts) {
  const int p = page_code - first_page_code;
  if (p < 0 || p >= page_count) return entry_refusal{"is on no page", ""};
  const listed_page page = list_page(set, p);
  const int k = item_index(page, item);
  std::vector<int> fields;
  for (int j = 0; j < form_specs[p].field_count; ++j)
    if (page.item_of_field[static_cast<std::size_t>(j)] == k) fields.push_back(j);
  const form_ptr form = page_form(set, p);
  if (fields.empty() || !form) return entry_refusal{"is no item of the page", ""};
  const data_set saved = set;
  const auto refuse = [&](int j, const std::string& why) {
    set = saved;
    return entry_refusal{why, help_of(set, p, j)};
  };
  if (texts.size() > fields.size())
    return refuse(fields.front(), "takes " + std::to_string(fields.size()) + " values at most");
  const std::vector<std::string>& shown = page.items[static_cast<std::size_t>(k)].values;
  for (std::size_t n = 0; n < fields.size(); ++n) {
    const int j = fields[n];
    const std::string text = n < texts.size() ? texts[n] : "";
    if (!(form_specs[p].fields[j].dflags & DF_ENTERABLE)) {
      if (trimmed(text) != trimmed(shown[n]))
        return refuse(j, "is only shown: \"" + shown[n] + "\" stays");
      continue;
    }
    bool exact = true;
    const FormField& field = form->fields[static_cast<std::size_t>(j)];
    const std::optional<std::string> typed = typed_text(field, kit::utf8_to_cp437(text, &exact));
    if (!exact || !typed || !store_field_text(field, *typed))
      return refuse(j, "\"" + text + "\" is no value this field takes");
  }
  std::vector<found> out;
  rule_memory memory;
  const int stopped =
      walk_fields(p, *form, set, memory, {fields.front(), fields.back() + 1, true}, out);
  if (!out.empty()) return refuse(out.front().field, out.front().reason);
  // A value after the end of the list, which the page would clear, is refused
  // rather than lost; so is an item that lies after it whole.
  for (std::size_t n = 0; n < fields.size(); ++n)
    if (fields[n] > stopped && n < texts.size() && !trimmed(texts[n]).empty())
      return refuse(fields[n], "lies after the end of its list, which the page clears");
  if (stopped < fields.front())
    return refuse(fields.front(), "lies after the end of its list, which the page clears");
  // The page's completion clears what lies after the end of a list now ended
  // earlier; its clearing is kept when the page would complete.
  if (const page_check_fn check = form_specs[p].check) {
    const data_set entered = set;
    if (!check(set, memory).ok) set = entered;
  }
  return std::nullopt;
}
