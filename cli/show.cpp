// show: a data file's items by page, as text or as JSON.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/json_form.h"
#include "cli/outcome.h"
#include "pages/listing.h"

namespace cli {

namespace {

void print_pages(const std::vector<listed_page>& pages) {
  for (const listed_page& page : pages) {
    print_line(stdout, page.title);
    for (const listed_item& item : page.items) {
      std::string line = "  ";
      char head[64];
      std::snprintf(head, sizeof head, "%-35s %-6s", item.name.c_str(), item.item.c_str());
      line += head;
      for (const std::string& v : item.values) line += " " + v;
      line.erase(line.find_last_not_of(' ') + 1);
      print_line(stdout, line);
    }
  }
}

int show(const command_args& args) {
  data_set set;
  if (!load_data_set(set, args.text("FILE"))) return bad_input;
  const std::vector<listed_page> pages = list_data_set(set);
  args.flag("--json") ? print_json_form(pages, image_lines(set)) : print_pages(pages);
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
