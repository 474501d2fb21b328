#include "data/data_set.h"

namespace {

std::vector<uint8_t> screen_copies(const data_set& set) {
  std::vector<uint8_t> bytes;
  for (const record_id r : all_records) {
    const std::span<const uint8_t> copy = set.screen(r);
    bytes.insert(bytes.end(), copy.begin(), copy.end());
  }
  return bytes;
}

}  // namespace

void DataSet::mark_saved() { saved_ = screen_copies(set); }

bool DataSet::has_unsaved_changes() const { return screen_copies(set) != saved_; }
