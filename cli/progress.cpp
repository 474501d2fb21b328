#include "cli/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "os/clock.h"
#include "os/io.h"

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

void put(int fd, const std::string& text) {
  os::write_all(fd, {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

}  // namespace

progress_line::progress_line(int fd, std::string label, int total)
    : fd_(fd),
      label_(std::move(label)),
      total_(std::max(total, 0)),
      terminal_(isatty(fd) == 1),
      start_ms_(os::now_ms()) {}

progress_line::~progress_line() { finish(); }

std::string progress_line::text(int done) const {
  done = std::clamp(done, 0, total_);
  const int64_t elapsed = os::now_ms() - start_ms_;
  const std::string left = done == 0 ? "--:--" : duration(elapsed * (total_ - done) / done);
  const std::string counts =
      " " + std::to_string(done) + "/" + std::to_string(total_) + " items  " + left + " left";
  // The bar takes the room that the label and the longest counts leave on the
  // line, within bounds, so that it keeps its width from start to end.
  const int digits = static_cast<int>(std::to_string(total_).size());
  const int longest_counts = 2 * digits + static_cast<int>(sizeof " / items  h:mm:ss left") - 1;
  const int room = columns(fd_) - 1 - static_cast<int>(label_.size()) - 3 - longest_counts;
  std::string bar;
  if (room >= narrowest_bar) {
    const int width = std::min(room, widest_bar);
    const int filled = total_ == 0 ? width : width * done / total_;
    bar = " [" + std::string(static_cast<std::size_t>(filled), '#') +
          std::string(static_cast<std::size_t>(width - filled), '-') + "]";
  }
  return label_ + bar + counts;
}

void progress_line::update(int done) {
  if (!terminal_) return;
  const std::string now = text(done);
  if (now == drawn_) return;
  drawn_ = now;
  put(fd_, "\r" + now + "\x1b[K");
}

void progress_line::finish() {
  if (drawn_.empty()) return;
  put(fd_, "\n");
  drawn_.clear();
  terminal_ = false;
}

}  // namespace cli
