#include "cli/data_set.h"

#include <cstdio>

#include "cli/outcome.h"
#include "data/records.h"
#include "files/datafile.h"

namespace cli {

namespace {

constexpr int load_everything = 104;  // the Disk menu's code

}  // namespace

bool load_data_set(const std::string& path) {
  const load_outcome got = load_data_file(path, load_everything);
  const char* file = path.c_str();
  switch (got.at) {
    case load_outcome::loaded: break;
    case load_outcome::not_opened: complain("cannot open %s: %s", file, got.cause.c_str()); break;
    case load_outcome::not_read:
      complain("cannot read %s%s%s", file, got.cause.empty() ? "" : ": ", got.cause.c_str());
      break;
    case load_outcome::not_radio_data: complain("%s is not a radio data file", file); break;
    case load_outcome::not_whole:
      complain("%s is cut short: it holds no whole data set", file);
      break;
  }
  if (got.at == load_outcome::loaded && got.contents.other_version)
    complain("warning: %s was written by version %s, this is %s", file,
             version_text(got.contents.version).c_str(), version_text(sw_version).c_str());
  return got.at == load_outcome::loaded;
}

}  // namespace cli
