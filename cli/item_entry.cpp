#include "cli/item_entry.h"

#include <cstdio>

#include "cli/outcome.h"
#include "pages/catalogue.h"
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

bool enter(const std::vector<listed_page>& pages, listing_place at, const std::string& item,
           const std::vector<std::string>& values, int level, const std::string& where) {
  const listed_page& page = pages[static_cast<std::size_t>(at.p)];
  const listed_item& listed = page.items[static_cast<std::size_t>(at.k)];
  const std::string code = listed.item.empty() ? "" : " (" + listed.item + ")";
  const std::string head = (where.empty() ? "" : where + ": ") + page.title + ": " + listed.name +
                           code + ": " + joined_values(values);
  if (level < 1 && form_specs[at.p].group == GROUP_NETWORK) {
    complain("%s: network data is changed only at the high access level", head.c_str());
    return false;
  }
  if (const std::optional<entry_refusal> refused = enter_item(at.p, at.k, values)) {
    complain("%s: %s (%s not taken)", head.c_str(), refused->reason.c_str(), item.c_str());
    print_help(stderr, refused->help);
    return false;
  }
  return true;
}

}  // namespace cli
