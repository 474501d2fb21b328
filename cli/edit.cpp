// set and import: a data file changed, or made, from the command line through the
// rules of the pages, at the access level of the password given.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/item_entry.h"
#include "cli/json_form.h"
#include "cli/outcome.h"
#include "cli/password.h"
#include "data/default_data.h"
#include "files/datafile.h"
#include "pages/catalogue.h"
#include "pages/listing.h"
#include "pages/whole_set.h"

namespace cli {

namespace {


int set_values(const command_args& args) {
  const std::string& path = args.text("FILE");
  data_set set;
  if (!load_data_set(set, path)) return bad_input;
  const std::vector<listed_page> pages = list_data_set(set);
  struct assignment {
    std::string item;
    listing_place at;
    std::string text;
  };
  std::vector<assignment> assignments;
  for (const std::string& a : args.texts("ITEM=VALUE")) {
    const std::size_t equals = a.find('=');
    const std::string item = a.substr(0, equals);
    const std::optional<listing_place> at =
        equals == std::string::npos ? std::nullopt : find_listed(pages, item);
    if (!at) {
      complain(equals == std::string::npos ? "%s: give ITEM=VALUE"
                                           : "%s: no such item (an item code as show lists it, "
                                             "or Page/Field for an item without one)",
               a.c_str());
      return bad_input;
    }
    assignments.push_back({item, *at, a.substr(equals + 1)});
  }
  const run_password password =
      ask_run_password(*args.settings, args.text("--password-fd"), is_standard_stream(path));
  if (password.level < 0) return password.status;
  const int level = password.level;
  // Each value in turn, seeing the ones before it, as typing them one after
  // another does; the file is written only when every one is taken.
  for (const assignment& a : assignments)
    if (!enter_text(set, pages, a.at, a.item, a.text, level)) return run_failed;
  return save_data_set(set, path) ? success : run_failed;
}

// The most of JSON that import reads: a data set's form is some 15 KiB.
constexpr std::size_t json_mib = 1;

// Fills set with the data set that the JSON's image holds, or the default data
// set without one.
bool take_image(data_set& set, const json_form& form, const std::string& path) {
  if (!form.image) return set_default_data(set, 1, copy::screen);
  const std::optional<std::vector<uint8_t>> bytes = image_of_lines(*form.image);
  if (bytes && bytes->size() != data_file_size) {
    complain("%s: its image holds %zu bytes, a data file %zu", path.c_str(), bytes->size(),
             data_file_size);
    return false;
  }
  if (!bytes || load_data_image(set, *bytes, load_all_records).at != load_outcome::loaded) {
    complain("%s: its image is no radio data file", path.c_str());
    return false;
  }
  return true;
}

struct change {
  std::string item;
  listing_place at;
  std::vector<std::string> values;
};

// The items whose values in the JSON differ from those of the data set: false
// after a message when the JSON names an item the pages do not have.
bool changes_of(const json_form& form, const std::vector<listed_page>& pages,
                std::vector<change>& changes) {
  for (const listed_page& page : form.pages) {
    const std::string& title = page.title;
    for (const listed_item& item : page.items) {
      const std::string &code = item.item, &name = item.name;
      const std::optional<listing_place> at =
          find_listed(pages, code.empty() ? title + "/" + name : code);
      if (!at || pages[static_cast<std::size_t>(at->p)].title != title) {
        complain("%s: %s%s: no such item of that page", title.c_str(), name.c_str(),
                 code.empty() ? "" : (" (" + code + ")").c_str());
        return false;
      }
      const std::vector<std::string>& values = item.values;
      const listed_item& listed =
          pages[static_cast<std::size_t>(at->p)].items[static_cast<std::size_t>(at->k)];
      if (values != listed.values) changes.push_back({code.empty() ? name : code, *at, values});
    }
  }
  return true;
}

// The import of the form read from path into the data file output.
int import_form(const json_form& form, const std::string& path, const std::string& output,
                run_settings& settings, const std::string& fd_option) {
  if (form.format != json_format) {
    complain("%s: JSON format %d, this program reads format %d", path.c_str(), form.format,
             json_format);
    return bad_input;
  }
  data_set set;
  if (!take_image(set, form, path)) return bad_input;
  std::vector<change> changes;
  if (!changes_of(form, list_data_set(set), changes)) return bad_input;
  if (!changes.empty()) {
    const run_password password = ask_run_password(settings, fd_option, is_standard_stream(path));
    if (password.level < 0) return password.status;
    for (const change& c : changes)
      if (!enter(set, list_data_set(set), c.at, c.item, c.values, password.level))
        return run_failed;
  }
  return save_data_set(set, output) ? success : run_failed;
}

int import_json(const command_args& args) {
  const std::string& path = args.text("JSON");
  const std::optional<std::string> text = read_text_input(path, json_mib);
  if (!text) return bad_input;
  json_form form;
  if (std::string fault; !parse_json_form(*text, form, fault)) {
    complain("%s: %s", path.c_str(), fault.c_str());
    return bad_input;
  }
  return import_form(form, path, args.text("-o,--output"), *args.settings,
                     args.text("--password-fd"));
}

}  // namespace

const command_row set_command = {
    "set",
    "Change items of a data file through the rules of their pages; the password, read "
    "from standard input, gives the access level (low: unit and fleet data only); nothing "
    "is written unless every value is taken",
    set_values,
    {{"FILE", arg_kind::text,
      "The data file, changed in place; - to read it from standard input and write it on "
      "standard output",
      true},
     {"ITEM=VALUE", arg_kind::texts,
      "An item code as show lists it (or Page/Field for an item without one) and the whole "
      "item's values as show prints them, between single blanks, or with any blanks between "
      "them, each in the first of the item's fields that takes it (10.01=\"SC 351\")",
      true},
     {"--password-fd", arg_kind::text, password_fd_help, false, value_kind::number}},
    password_rule};

const command_row import_command = {
    "import",
    "Make a data file from JSON in the form of show --json (- for standard input); values "
    "that differ from its image go through the rules of their pages at the access level of "
    "the password",
    import_json,
    {{"JSON", arg_kind::text, "The JSON file, or - for standard input", true},
     {"-o,--output", arg_kind::text, "The data file to write, - for standard output", true},
     {"--password-fd", arg_kind::text, password_fd_help, false, value_kind::number}},
    password_rule};

}  // namespace cli
