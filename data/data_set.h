// The data set the technician works on, as the screen program's main loop hands it
// to the menus, the pages, the file window, printing and the radio runs: its
// records, and the screen copies as they were when last made safe (loaded from or
// saved to a file, taken over from a radio, or programmed into one), so that
// leaving can tell whether work is lost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"

class DataSet {
 public:
  // The records as they are now count as saved.
  DataSet() { mark_saved(); }

  // The records: their screen copies are what the pages show and edit.
  data_set set;

  // Takes the snapshot of the five screen copies.
  void mark_saved();
  // Whether any byte of the five screen copies differs from the snapshot.
  bool has_unsaved_changes() const;

  // The data file the whole data set was last saved to or loaded from; empty when
  // none, or since a part was loaded or a radio's data was taken over.
  std::string file;

 private:
  std::vector<uint8_t> saved_;
};
