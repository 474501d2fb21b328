#include "cli/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "os/clock.h"
#include "os/io.h"
#include "os/terminal_text.h"

namespace cli {

namespace {

constexpr int default_columns = 80;
constexpr int widest_bar = 40;
constexpr int narrowest_bar = 10;

int columns(int fd) {
  winsize ws{};
  return ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 ? ws.ws_col : default_columns;
}

std::string duration(int64_t ms) {
  const int64_t s = (ms + 999) / 1000;
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  return text;
}

// The line of a run: label, bar, counts and the time left since start_ms.
std::string progress_text(int fd, const std::string& label, int total, int done, int64_t start_ms) {
  total = std::max(total, 0);
  done = std::clamp(done, 0, total);
  const int64_t elapsed = os::now_ms() - start_ms;
  const std::string left = done == 0 ? "--:--" : duration(elapsed * (total - done) / done);
  const std::string counts =
      " " + std::to_string(done) + "/" + std::to_string(total) + " items  " + left + " left";
  // The bar takes the room that the label and the longest counts leave on the
  // line, within bounds, so that it keeps its width from start to end.
  const int digits = static_cast<int>(std::to_string(total).size());
  const int longest_counts = 2 * digits + static_cast<int>(sizeof " / items  h:mm:ss left") - 1;
  const int room = columns(fd) - 1 - static_cast<int>(label.size()) - 3 - longest_counts;
  std::string bar;
  if (room >= narrowest_bar) {
    const int width = std::min(room, widest_bar);
    const int filled = total == 0 ? width : width * done / total;
    bar = " [" + std::string(static_cast<std::size_t>(filled), '#') +
          std::string(static_cast<std::size_t>(width - filled), '-') + "]";
  }
  return label + bar + counts;
}

}  // namespace

progress_line::progress_line(int fd, std::string label, int total)
    : fd_(fd),
      label_(os::masked(label)),
      total_(std::max(total, 0)),
      terminal_(isatty(fd) == 1),
      start_ms_(os::now_ms()) {}

progress_line::~progress_line() { finish(); }

std::string progress_line::text(int done) const {
  return progress_text(fd_, label_, total_, done, start_ms_);
}

void progress_line::update(int done) {
  if (!terminal_) return;
  const std::string now = text(done);
  if (now == drawn_) return;
  drawn_ = now;
  os::write_text(fd_, "\r" + now + "\x1b[K");
}

void progress_line::finish() {
  if (drawn_.empty()) return;
  os::write_text(fd_, "\n");
  drawn_.clear();
  terminal_ = false;
}

progress_board::progress_board(int fd, std::vector<std::string> labels)
    : fd_(fd), terminal_(isatty(fd) == 1), start_ms_(os::now_ms()) {
  std::size_t widest = 0;
  for (const std::string& l : labels) widest = std::max(widest, l.size());
  for (const std::string& l : labels)
    rows_.push_back({os::masked(l) + std::string(widest - l.size(), ' ')});
}

progress_board::~progress_board() { finish(); }

// Moves back to the first line of the block drawn last, then draws prefix and the
// block below it.
void progress_board::draw(std::string prefix) {
  std::string text;
  if (drawn_) text = "\r\x1b[" + std::to_string(rows_.size()) + "A";
  text += prefix;
  for (const line_state& r : rows_)
    text += "\r" + progress_text(fd_, r.label, r.total, r.done, start_ms_) + "\x1b[K\n";
  os::write_text(fd_, text);
  drawn_ = true;
}

void progress_board::update(std::size_t row, int done, int total) {
  if (row >= rows_.size()) return;
  rows_[row].done = done;
  rows_[row].total = total;
  if (terminal_) draw("");
}

void progress_board::print(const std::string& text) {
  if (terminal_ && drawn_)
    draw("\r" + os::masked(text) + "\x1b[K\n");
  else
    os::write_text(fd_, os::masked(text) + "\n");
}

void progress_board::finish() { terminal_ = false; }

}  // namespace cli
