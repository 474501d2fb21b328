// diff: the items whose values differ between two data files.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_set.h"
#include "cli/listing.h"
#include "cli/outcome.h"

namespace cli {

namespace {

std::string joined(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values) text += (text.empty() ? "" : " ") + v;
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Prints one line for each item that differs; returns how many did.
int print_differences(const std::vector<listed_page>& a, const std::vector<listed_page>& b) {
  int count = 0;
  // Both listings come from the one catalogue, so their pages and items pair up.
  for (std::size_t p = 0; p < a.size(); ++p)
    for (std::size_t i = 0; i < a[p].items.size(); ++i) {
      const listed_item& x = a[p].items[i];
      const listed_item& y = b[p].items[i];
      if (x == y) continue;
      ++count;
      const std::string code = x.item.empty() ? "" : " (" + x.item + ")";
      std::printf("%s: %s%s: %s -> %s\n", a[p].title.c_str(), x.name.c_str(), code.c_str(),
                  joined(x.values).c_str(), joined(y.values).c_str());
    }
  return count;
}

struct diff_options {
  std::string a, b;
};

int diff(const diff_options& o) {
  if (!load_data_set(o.a)) return bad_input;
  const std::vector<listed_page> a = list_data_set();
  if (!load_data_set(o.b)) return bad_input;
  const std::vector<listed_page> b = list_data_set();
  const int differences = print_differences(a, b);
  const int written = finish_output();
  return written != success ? written : differences ? run_failed : success;
}

}  // namespace

void add_diff_command(CLI::App& app, int& status) {
  CLI::App* cmd = app.add_subcommand(
      "diff", "List the items whose values differ between two data files (status 1 when any do)");
  auto o = std::make_shared<diff_options>();
  cmd->add_option("A", o->a, "The first data file")->required();
  cmd->add_option("B", o->b, "The second data file")->required();
  cmd->callback([o, &status] { status = diff(*o); });
}

}  // namespace cli
