#include "data/data_set.h"

#include "data/records.h"

namespace {

std::vector<uint8_t> screen_copies() {
  std::vector<uint8_t> bytes;
  for (int r = REC_UNIT; r <= REC_NETWK2; ++r) {
    const std::span<const uint8_t> copy = global_records.screen(static_cast<record_id>(r));
    bytes.insert(bytes.end(), copy.begin(), copy.end());
  }
  return bytes;
}

}  // namespace

void DataSet::mark_saved() { saved_ = screen_copies(); }

bool DataSet::has_unsaved_changes() const { return screen_copies() != saved_; }
