// A progress line for a run over many items, on standard error when that is a
// terminal: the label, a bar, the items done of the count and the time left,
// redrawn in place ("\r" and erase to the end of the line) as items finish.
// On anything that is not a terminal it writes nothing at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

class progress_line {
 public:
  // Shows on fd when fd is a terminal; the time left counts from now (os/clock.h).
  progress_line(int fd, std::string label, int total);
  ~progress_line();  // finishes the line
  progress_line(const progress_line&) = delete;
  progress_line& operator=(const progress_line&) = delete;

  // Redraws with done items finished; the time left is the time per item so far
  // times the items still to come.
  void update(int done);
  // Ends the line with a newline, once, when anything was drawn.
  void finish();

 private:
  std::string text(int done) const;

  int fd_;
  std::string label_;
  int total_;
  bool terminal_;
  int64_t start_ms_;
  std::string drawn_;  // the text last drawn, empty before the first
};

// Several progress lines one under another, one per run (a port), for runs that
// go on at once. On a terminal the block is redrawn in place as runs report, and
// a message is written above it with the block drawn again below; elsewhere only
// the messages are written.
class progress_board {
 public:
  // One line per label; the time left of each line counts from now.
  progress_board(int fd, std::vector<std::string> labels);
  ~progress_board();  // finishes the block
  progress_board(const progress_board&) = delete;
  progress_board& operator=(const progress_board&) = delete;

  // Redraws the line of row with done of total items finished.
  void update(std::size_t row, int done, int total);
  // Writes text and a newline above the block (on any fd).
  void print(const std::string& text);
  // Leaves the block as it stands, once; nothing is redrawn afterwards.
  void finish();

 private:
  struct line_state {
    std::string label;
    int done = 0, total = 0;
  };
  void draw(std::string prefix);

  int fd_;
  bool terminal_;
  int64_t start_ms_;
  std::vector<line_state> rows_;
  bool drawn_ = false;
};

}  // namespace cli
