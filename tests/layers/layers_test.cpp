// The folders form one stack (the build's RP_LAYERS, bottom first): a file may
// include headers of its own folder and of the folders below it, never above.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pattern.h"
#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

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

// The build refuses a file that includes a header of a folder its folder does not
// link to (cmake/include_scan.cmake, which every folder's library runs at
// configure time): here on a copy of link/ with one include added.
TEST(Layers, TheBuildRefusesAnIncludeOfAFolderNotLinkedTo) {
  struct breach_case {
    const char *file, *include;
    bool refused;
  } cases[] = {
      {"serial.cpp", "kit/window.h", true},  // a beep from the link
      {"serial.h", "kit/form_types.h", true},  {"serial.cpp", "pages/catalogue.h", true},
      {"serial.cpp", "data/records.h", false},  // link/ links to data/
      {"serial.h", "link/rx_ring.h", false},    // its own folder
  };
  const std::string scan = std::string(RP_SOURCE_DIR) + "/cmake/include_scan.cmake";
  for (const breach_case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
    const fs::path dir = fs::path(test::enter_temp_dir()) / "link";
    fs::copy(fs::path(RP_SOURCE_DIR) / "link", dir);
    std::ofstream(dir / c.file, std::ios::app) << "#include \"" << c.include << "\"\n";
    const test::run_result r =
        test::run_program("cmake", {"-DRP_SCAN_DIR=" + dir.string(), "-DRP_SCAN_FOLDER=link",
                                    "-DRP_SCAN_LINKS=convert;data;os", "-P", scan});
    EXPECT_EQ(r.status != 0, c.refused) << r.err;
    const std::string named = std::string("link/") + c.file + " includes \"" + c.include +
                              "\", but link/ does not link to";
    EXPECT_EQ(r.err.find(named) != std::string::npos, c.refused) << r.err;
  }
}

// The include folders a library of the build is compiled with, from the build's
// compile commands.
std::set<std::string> folders_seen_by(const std::string& folder) {
  std::ifstream in(std::string(RP_BUILD_DIR) + "/compile_commands.json");
  std::set<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"command\"") == std::string::npos ||
        line.find(" -o obj/" + folder + "/") == std::string::npos)
      continue;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      const std::size_t at = word.rfind("/include/");
      if (word.starts_with("-I") && at != std::string::npos) out.insert(word.substr(at + 9));
    }
  }
  return out;
}

// A folder's library sees only the headers of the folders it links to and of those
// their headers pass on: the records, the conversions and the link see nothing of
// the screen.
TEST(Layers, TheLowerFoldersSeeNothingOfTheScreen) {
  const std::vector<std::pair<std::string, std::set<std::string>>> cases = {
      {"data", {"data"}},
      {"convert", {"convert", "data"}},
      {"link", {"link", "convert", "data", "os"}},
  };
  for (const auto& [folder, seen] : cases) EXPECT_EQ(folders_seen_by(folder), seen) << folder;
}

}  // namespace
