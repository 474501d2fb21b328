// A progress line for a run over many items, on standard error when that is a
// terminal: the label, a bar, the items done of the count and the time left,
// redrawn in place ("\r" and erase to the end of the line) as items finish.
// On anything that is not a terminal it writes nothing at all.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace cli
