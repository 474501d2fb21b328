// The headless back end: keys from a script, beeps counted, the screen readable as
// text and attributes. Used by every screen test.
//
// The script is a queue of steps: keys, "wait until the screen shows a text", and
// snapshots of the screen at a point of the run. A key is pressed when the program
// reads it; a key typed ahead was pressed before that, while the program was busy,
// so a flush of the input drops it (and every such key right behind it). A blocking read with
// nothing left to give, or a wait that does not come true within the idle limit, throws
// ScriptEnded, so a test fails instead of hanging.
#pragma once

#include <chrono>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/backend.h"

namespace kit {

struct ScriptEnded : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Headless : public Backend {
 public:
  explicit Headless(bool colour = true) : colour_(colour) {}
  ~Headless() override;
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // Script building; each returns *this for chaining.
  Headless& key(int k);
  Headless& type(const std::string& text);  // one key per character
  Headless& typed_ahead(int k);
  Headless& wait_for(const std::string& text);
  Headless& snap();
  // How long reads may find no key before the script counts as ended; 10 s unless
  // set. A test that waits the limit out on purpose sets a short one.
  Headless& idle_limit(std::chrono::milliseconds limit);

  int beeps() const { return beeps_; }
  int flushes() const { return flushes_; }
  bool script_done() const { return steps_.empty(); }
  const std::vector<Grid>& snaps() const { return snaps_; }

  void present(const Grid& grid, int cursor_row, int cursor_col) override;
  int read_key(int timeout_ms) override;
  void beep() override { ++beeps_; }
  void flush_input() override;
  // Readable while the script's next step, past the snapshots and the waits the
  // screen satisfies, is a key.
  int key_fd() override;
  bool colour() const override { return colour_; }
  void shutdown() override { shut_ = true; }
  bool was_shut() const { return shut_; }

  // Cursor as last presented.
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }

 private:
  struct Step {
    enum Kind { Key, TypedAhead, Wait, Snap } kind;
    int k = 0;
    std::string text;
  };
  bool step_ready();  // true when the head is a key
  // The first step that the screen as it stands does not pass: not a snapshot
  // nor a wait it satisfies.
  std::deque<Step>::iterator next_unseen();

  std::deque<Step> steps_;
  std::vector<Grid> snaps_;
  Grid last_{};
  int cursor_row_ = -1, cursor_col_ = -1;
  int beeps_ = 0, flushes_ = 0;
  bool colour_;
  bool shut_ = false;
  int key_pipe_[2] = {-1, -1};  // holds a byte from the first key_fd that found a key
  std::chrono::milliseconds idle_limit_ = std::chrono::seconds(10);
  std::chrono::steady_clock::time_point idle_since_{};
  bool idle_ = false;
};

// Screen reading helpers, on the composed grid.
std::string screen_line(const Grid& g, int row);  // 80 characters
std::string screen_text(const Grid& g);           // 25 lines joined by '\n'
bool screen_has(const Grid& g, const std::string& text);
std::string screen_at(const Grid& g, int row, int col, int len);
int attr_at(const Grid& g, int row, int col);

}  // namespace kit
