// The data set listed as its pages show it, and the JSON of `show` read back.
#include "pages/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/default_data.h"
#include "data/records.h"
#include "kit/form.h"
#include "pages/catalogue.h"
#include "pages/page_editor.h"
#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace listing_tests {

const listed_item* find_item(const std::vector<listed_page>& pages,
                                  const std::string& title, const std::string& code,
                                  const std::string& name = "") {
  for (const listed_page& page : pages)
    if (page.title == title)
      for (const listed_item& item : page.items)
        if (item.item == code && (name.empty() || item.name == name)) return &item;
  return nullptr;
}

using values = std::vector<std::string>;

TEST(Listing, ValuesAreListedAsThePagesShowThem) {
  const struct {
    const char* what;
    void (*change)(data_set& set);
    const char* title;
    const char* code;
    const char* name;
    values expected;
  } cases[] = {
      {"yes/no",
       [](data_set& set) { put_i16(&set.unit2[0][unit2_field::restrict_indiv], 1); },
       "Unit Identities Page",
       "",
       "Restrict indiv calls",
       {"Y"}},
      {"a zero that its page opens blank, and a number",
       [](data_set& set) {
         put_i16(&set.unit[0][unit_field::group_addresses.entry(1) +
                              unit_field::group_address::mpt_prefix],
                 7);
       },
       "Unit Identities Page",
       "3.02",
       "",
       {"", "7", ""}},
      {"a zero that its page shows",
       [](data_set&) {},
       "Unit Identities Page",
       "",
       "Model Code",
       {"0"}},
      {"a value too wide for its field, given whole",
       [](data_set& set) { put_i16(&set.unit[0][unit_field::own_indiv], 12345); },
       "Unit Identities Page",
       "2",
       "",
       {"12345"}},
      {"a double cut to its width",
       [](data_set&) {},
       "Channel Frequency Page",
       "87",
       "",
       {"12.500"}},
      {"the second of a pair of items, under the first one's name",
       [](data_set&) {},
       "Unit Identities Page",
       "99",
       "Lowest - Highest indiv numbers",
       {"899"}},
      {"a descriptor before the prompt",
       [](data_set&) {},
       "Network Hunt Page",
       "25.10",
       "Non Applicable hunt chan block 10",
       {"", ""}},
      {"code page 437 text as UTF-8",
       [](data_set& set) { std::memcpy(&set.unit[0][unit_field::control_category], "\x82", 2); },
       "Unit Identities Page",
       "20",
       "",
       {"\u00e9"}},
      {"a line feed in a text as its character, on the value's line",
       [](data_set& set) { std::memcpy(&set.unit[0][unit_field::control_category], "\n", 2); },
       "Unit Identities Page",
       "20",
       "",
       {"\u25d9"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    data_set set;
    set_default_data(set, 1, copy::screen);
    c.change(set);
    const auto pages = list_data_set(set);
    const listed_item* item = find_item(pages, c.title, c.code, c.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->values, c.expected);
  }
}

TEST(Listing, EveryPageInOrderWithoutTheHiddenFields) {
  data_set set;
  set_default_data(set, 1, copy::screen);
  const auto pages = list_data_set(set);
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(page_count));
  for (int p = 0; p < page_count; ++p) EXPECT_EQ(pages[p].title, form_specs[p].title);
  // Items 22, 93 and 95 and the unit's identity word are never drawn.
  for (const char* hidden : {"22", "93", "95"})
    EXPECT_EQ(find_item(pages, "Network Hunt Page", hidden), nullptr) << hidden;
  EXPECT_EQ(find_item(pages, "Channel Frequency Page", "93"), nullptr);
  EXPECT_EQ(find_item(pages, "Unit Identities Page", "95"), nullptr);
  EXPECT_EQ(find_item(pages, "Unit Identities Page", "43")->values, values{"4"});
}

// Every value of `show --json` on the default data set, typed back into its
// field as the page would take it, gives the default value again.
TEST(Listing, TheJsonOfTheDefaultDataSetGivesBackItsValues) {
  data_set set;
  test::enter_temp_dir();
  test::write_data_file("default.dat");
  const test::run_result shown = test::radioprog({"show", "default.dat", "--json"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const nlohmann::json listing = nlohmann::json::parse(shown.out);

  set_default_data(set, 1, copy::radio);  // the radio copies keep the defaults to compare with
  std::memset(set.unit[0], 0, unit_size);
  std::memset(set.unit2[0], 0, unit2_size);
  std::memset(set.fleet[0], 0, fleet_size);
  std::memset(set.netwk[0], 0, netwk_size);
  std::memset(set.netwk2[0], 0, netwk2_size);
  ASSERT_EQ(listing["pages"].size(), static_cast<std::size_t>(page_count));
  int compared = 0;
  for (int p = 0; p < page_count; ++p) {
    SCOPED_TRACE(form_specs[p].title);
    const nlohmann::json& page = listing["pages"][p];
    EXPECT_EQ(page["title"], form_specs[p].title);
    std::vector<std::string> texts;
    for (const auto& item : page["items"])
      for (const auto& v : item["values"]) texts.push_back(v);
    const std::unique_ptr<Form, void (*)(Form*)> form(define_form(set, p), vfree);
    std::size_t next = 0;
    for (int i = 0; i < form_specs[p].field_count; ++i) {
      const field_spec& spec = form_specs[p].fields[i];
      if (!(spec.eflags & EF_SHOWCUR)) continue;
      ASSERT_LT(next, texts.size());
      const FormField& f = form->fields[i];
      ASSERT_TRUE(store_field_text(f, texts[next])) << texts[next];
      const uint8_t* want = set.radio_copy_of(f.data).at;
      const auto* got = static_cast<const uint8_t*>(f.data);
      switch (f.type) {
        case FT_INT32: EXPECT_EQ(get_i32(got), get_i32(want)) << i; break;
        case FT_DOUBLE: EXPECT_EQ(get_f64(got), get_f64(want)) << i; break;
        case FT_TEXT:
          EXPECT_STREQ(reinterpret_cast<const char*>(got), reinterpret_cast<const char*>(want))
              << i;
          break;
        default: EXPECT_EQ(get_i16(got), get_i16(want)) << i; break;
      }
      ++next;
      ++compared;
    }
    EXPECT_EQ(next, texts.size());
  }
  EXPECT_GT(compared, 300);
}

}  // namespace listing_tests
