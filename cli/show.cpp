// show: a data file's items by page, as text or as JSON.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/outcome.h"
#include "pages/listing.h"

namespace cli {

namespace {

using ordered_json = nlohmann::ordered_json;

// JSON text of a value; text that is not UTF-8 gets replacement characters.
std::string json_text(const ordered_json& value) {
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void print_text(const std::vector<listed_page>& pages) {
  for (const listed_page& page : pages) {
    std::printf("%s\n", page.title.c_str());
    for (const listed_item& item : page.items) {
      std::string line = "  ";
      char head[64];
      std::snprintf(head, sizeof head, "%-35s %-6s", item.name.c_str(), item.item.c_str());
      line += head;
      for (const std::string& v : item.values) line += " " + v;
      line.erase(line.find_last_not_of(' ') + 1);
      std::printf("%s\n", line.c_str());
    }
  }
}

// One page object per page and one line per item, so that a change of one value
// is a change of one line; then the file's bytes, which carry what no page shows
// (hidden and reserved fields, the radio type) and every number exactly.
void print_json(const std::vector<listed_page>& pages) {
  std::printf("{\n  \"format\": %d,\n  \"pages\": [", json_format);
  const char* page_sep = "\n";
  for (const listed_page& page : pages) {
    std::printf("%s    {\n      \"title\": %s,\n      \"items\": [", page_sep,
                json_text(page.title).c_str());
    const char* item_sep = "\n";
    for (const listed_item& item : page.items) {
      const ordered_json j = {{"name", item.name}, {"item", item.item}, {"values", item.values}};
      std::printf("%s        %s", item_sep, json_text(j).c_str());
      item_sep = ",\n";
    }
    std::printf("\n      ]\n    }");
    page_sep = ",\n";
  }
  std::printf("\n  ],\n  \"image\": [");
  const char* line_sep = "\n";
  for (const std::string& line : image_lines()) {
    std::printf("%s    \"%s\"", line_sep, line.c_str());
    line_sep = ",\n";
  }
  std::printf("\n  ]\n}\n");
}

int show(const command_args& args) {
  if (!load_data_set(args.text("FILE"))) return bad_input;
  const std::vector<listed_page> pages = list_data_set();
  args.flag("--json") ? print_json(pages) : print_text(pages);
  return finish_output();
}

}  // namespace

const command_row show_command = {
    "show",
    "List every item of a data file, page by page",
    show,
    {{"FILE", arg_kind::text, "The data file", true},
     {"--json", arg_kind::flag, "List as JSON: the pages, each item with name, code and values",
      false}}};

}  // namespace cli
