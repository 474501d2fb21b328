#include "cli/item_entry.h"

#include <algorithm>
#include <cstdio>

#include "cli/outcome.h"
#include "pages/catalogue.h"
#include "pages/page_editor.h"
#include "pages/whole_set.h"

namespace cli {

std::optional<listing_place> find_listed(const std::vector<listed_page>& pages,
                                         const std::string& name) {
  for (int p = 0; p < static_cast<int>(pages.size()); ++p) {
    const listed_page& page = pages[static_cast<std::size_t>(p)];
    for (int k = 0; k < static_cast<int>(page.items.size()); ++k) {
      const listed_item& item = page.items[static_cast<std::size_t>(k)];
      if (item.item.empty() ? page.title + "/" + item.name == name : item.item == name)
        return listing_place{p, k};
    }
  }
  return std::nullopt;
}

std::vector<std::string> split_values(const std::string& text) {
  std::vector<std::string> values;
  std::size_t at = 0;
  for (std::size_t blank; (blank = text.find(' ', at)) != std::string::npos; at = blank + 1)
    values.push_back(text.substr(at, blank - at));
  values.push_back(text.substr(at));
  return values;
}

namespace {

// The words of text, split at runs of blanks.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  for (std::size_t at = text.find_first_not_of(' '); at != std::string::npos;) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = text.find_first_not_of(' ', end);
  }
  return words;
}

// Enters the values of the item at the listing place, as enter_item does.
std::optional<entry_refusal> entered(data_set& set, listing_place at,
                                     const std::vector<std::string>& values) {
  const listed_page page = list_page(set, at.p);
  return enter_item(set, first_page_code + at.p,
                    item_key(page.items[static_cast<std::size_t>(at.k)]), values);
}

// Enters the words on the item's fields in the first way, in the fields'
// order, that the page takes: each word in the earliest field that still
// leaves the words after it a way. False, with nothing entered, when none is.
bool enter_placed(data_set& set, listing_place at, const std::vector<std::string>& words,
                  std::size_t fields) {
  if (words.empty() || words.size() > fields) return false;
  // chosen[w] is the field of word w, rising; the placings in the order of the
  // fields chosen, first to last.
  std::vector<std::size_t> chosen(words.size());
  for (std::size_t w = 0; w < words.size(); ++w) chosen[w] = w;
  for (;;) {
    std::vector<std::string> values(fields);
    for (std::size_t w = 0; w < words.size(); ++w) values[chosen[w]] = words[w];
    if (!entered(set, at, values)) return true;
    // The next placing: the last word that can go one field on does, and the
    // words after it follow right behind it.
    std::size_t w = words.size();
    while (w > 0 && chosen[w - 1] == fields - words.size() + w - 1) --w;
    if (w == 0) return false;
    ++chosen[w - 1];
    for (std::size_t v = w; v < words.size(); ++v) chosen[v] = chosen[v - 1] + 1;
  }
}

// "where: Page: Name (code): values", how a refusal starts.
std::string head_of(const std::vector<listed_page>& pages, listing_place at,
                    const std::string& values, const std::string& where) {
  const listed_page& page = pages[static_cast<std::size_t>(at.p)];
  const listed_item& listed = page.items[static_cast<std::size_t>(at.k)];
  const std::string code = listed.item.empty() ? "" : " (" + listed.item + ")";
  return (where.empty() ? "" : where + ": ") + page.title + ": " + listed.name + code + ": " +
         values;
}

// Says each item of the page but the one entered that the entry cleared, as
// the page clears what lies after the end of a list.
void say_cleared(const data_set& set, listing_place at, const listed_page& before,
                 const std::string& where) {
  const listed_page after = list_page(set, at.p);
  for (std::size_t k = 0; k < before.items.size() && k < after.items.size(); ++k) {
    const listed_item& item = before.items[k];
    if (static_cast<int>(k) == at.k || item.values == after.items[k].values) continue;
    complain("note: %s: cleared, as the page clears what lies after the end of its list",
             head_of({before}, {0, static_cast<int>(k)}, joined_values(item.values), where)
                 .c_str());
  }
}

}  // namespace

bool enter(data_set& set, const std::vector<listed_page>& pages, listing_place at,
           const std::string& item, const std::vector<std::string>& values, int level,
           const std::string& where) {
  const std::string head = head_of(pages, at, joined_values(values), where);
  if (level < 1 && form_specs[at.p].group == GROUP_NETWORK) {
    complain("%s: network data is changed only at the high access level", head.c_str());
    return false;
  }
  const listed_page before = list_page(set, at.p);
  if (const std::optional<entry_refusal> refused = entered(set, at, values)) {
    complain("%s: %s (%s not taken)", head.c_str(), refused->reason.c_str(), item.c_str());
    print_help(stderr, refused->help);
    return false;
  }
  say_cleared(set, at, before, where);
  return true;
}

bool enter_text(data_set& set, const std::vector<listed_page>& pages, listing_place at,
                const std::string& item, const std::string& text, int level,
                const std::string& where) {
  const std::vector<std::string> values = split_values(text);
  if (level >= 1 || form_specs[at.p].group != GROUP_NETWORK) {
    const std::size_t fields =
        pages[static_cast<std::size_t>(at.p)].items[static_cast<std::size_t>(at.k)].values.size();
    const listed_page before = list_page(set, at.p);
    if (!entered(set, at, values) || enter_placed(set, at, words_of(text), fields)) {
      say_cleared(set, at, before, where);
      return true;
    }
  }
  return enter(set, pages, at, item, values, level, where);
}

}  // namespace cli
