// The folders form one stack (the build's RP_LAYERS, bottom first): a file may
// include headers of its own folder and of the folders below it, never above.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pattern.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> layers() {
  std::vector<std::string> out;
  std::stringstream list(RP_LAYERS);
  for (std::string name; std::getline(list, name, ',');) out.push_back(name);
  return out;
}

int level_of(const std::vector<std::string>& stack, const std::string& folder) {
  auto it = std::find(stack.begin(), stack.end(), folder);
  return it == stack.end() ? -1 : static_cast<int>(it - stack.begin());
}

// The folders a file includes headers from, with the line of each include.
std::vector<std::pair<std::string, int>> included_folders(const fs::path& file) {
  static const test::Pattern include(
      R"(^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^/"]+)/[^"]+")");
  std::vector<std::pair<std::string, int>> out;
  std::ifstream in(file);
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    ++line_no;
    std::string folder;
    if (include.search(line, &folder)) out.emplace_back(folder, line_no);
  }
  return out;
}

bool is_source(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

// The folders of the source tree that hold C++ files, apart from the tests.
std::vector<std::string> source_folders() {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(RP_SOURCE_DIR)) {
    const std::string name = entry.path().filename();
    if (!entry.is_directory() || name == "tests" || name.starts_with(".") ||
        name.starts_with("build") || name == "run")
      continue;
    for (const auto& f : fs::recursive_directory_iterator(entry.path())) {
      if (is_source(f.path())) {
        out.push_back(name);
        break;
      }
    }
  }
  return out;
}

TEST(Layers, EverySourceFolderHasItsPlaceInTheStack) {
  const auto stack = layers();
  for (const std::string& folder : source_folders())
    EXPECT_NE(level_of(stack, folder), -1) << folder << "/ is not in RP_LAYERS";
}

TEST(Layers, NoFileIncludesAHeaderFromAFolderAboveItsOwn) {
  const auto stack = layers();
  for (const std::string& folder : source_folders()) {
    const int own = level_of(stack, folder);
    for (const auto& f : fs::recursive_directory_iterator(fs::path(RP_SOURCE_DIR) / folder)) {
      if (!is_source(f.path())) continue;
      for (const auto& [used, line] : included_folders(f.path())) {
        const int level = level_of(stack, used);
        EXPECT_TRUE(level != -1 && level <= own)
            << f.path().lexically_relative(RP_SOURCE_DIR).string() << ":" << line
            << " includes from " << used << "/, which is not below " << folder << "/";
      }
    }
  }
}

}  // namespace
