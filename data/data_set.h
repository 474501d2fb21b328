// The data set the technician works on, as the main loop hands it to the menus:
// its records are the screen copies of records.h, and it remembers them as they
// were when last made safe (loaded from or saved to a file, taken over from a
// radio, or programmed into one), so that leaving can tell whether work is lost.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataSet {
 public:
  // The records as they are now count as saved.
  DataSet() { mark_saved(); }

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
