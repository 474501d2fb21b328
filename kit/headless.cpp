// The headless back end.
#include "kit/headless.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>

namespace kit {

Headless::~Headless() {
  for (int fd : key_pipe_)
    if (fd >= 0) close(fd);
}

Headless& Headless::key(int k) {
  steps_.push_back({Step::Key, k, {}});
  return *this;
}

Headless& Headless::type(const std::string& text) {
  for (unsigned char c : text) key(c);
  return *this;
}

Headless& Headless::typed_ahead(int k) {
  steps_.push_back({Step::TypedAhead, k, {}});
  return *this;
}

// Drops the keys typed ahead at the head of the script, also behind waits that
// the screen as it stands satisfies (the user saw it and typed); any other script
// is left as it is.
void Headless::flush_input() {
  ++flushes_;
  const auto k = next_unseen();
  if (k == steps_.end() || k->kind != Step::TypedAhead) return;
  while (step_ready() && steps_.front().kind == Step::TypedAhead) steps_.pop_front();
}

std::deque<Headless::Step>::iterator Headless::next_unseen() {
  auto k = steps_.begin();
  while (k != steps_.end() &&
         (k->kind == Step::Snap || (k->kind == Step::Wait && screen_has(last_, k->text))))
    ++k;
  return k;
}

// A pipe that holds one byte, never read, is readable for good.
int Headless::key_fd() {
  const auto k = next_unseen();
  if (k == steps_.end() || (k->kind != Step::Key && k->kind != Step::TypedAhead)) return -1;
  if (key_pipe_[0] < 0 && (pipe2(key_pipe_, O_CLOEXEC) != 0 || write(key_pipe_[1], "k", 1) != 1))
    return -1;
  return key_pipe_[0];
}

Headless& Headless::wait_for(const std::string& text) {
  steps_.push_back({Step::Wait, 0, text});
  return *this;
}

Headless& Headless::snap() {
  steps_.push_back({Step::Snap, 0, {}});
  return *this;
}

Headless& Headless::idle_limit(std::chrono::milliseconds limit) {
  idle_limit_ = limit;
  return *this;
}

void Headless::present(const Grid& grid, int cursor_row, int cursor_col) {
  last_ = grid;
  cursor_row_ = cursor_row;
  cursor_col_ = cursor_col;
}

// Consumes the snapshot and satisfied wait steps at the head of the script; true
// when the head is now a key.
bool Headless::step_ready() {
  while (!steps_.empty()) {
    Step& s = steps_.front();
    if (s.kind == Step::Key || s.kind == Step::TypedAhead) return true;
    if (s.kind == Step::Snap) {
      snaps_.push_back(last_);
      steps_.pop_front();
      continue;
    }
    if (!screen_has(last_, s.text)) return false;
    steps_.pop_front();
  }
  return false;
}

int Headless::read_key(int timeout_ms) {
  auto now = std::chrono::steady_clock::now();
  if (step_ready()) {
    idle_ = false;
    int k = steps_.front().k;
    steps_.pop_front();
    return k;
  }
  if (!idle_) {
    idle_ = true;
    idle_since_ = now;
  }
  bool waiting = !steps_.empty();
  if (timeout_ms < 0 || now - idle_since_ > idle_limit_) {
    throw ScriptEnded(waiting ? "screen never showed \"" + steps_.front().text + "\"\n" +
                                    screen_text(last_)
                              : "script ended; screen:\n" + screen_text(last_));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeout_ms, 20)));
  return 0;
}

std::string screen_line(const Grid& g, int row) {
  std::string s;
  for (const Cell& c : g[row]) s += static_cast<char>(c.ch);
  return s;
}

std::string screen_text(const Grid& g) {
  std::string s;
  for (int r = 0; r < screen_rows; ++r) s += screen_line(g, r) + '\n';
  return s;
}

bool screen_has(const Grid& g, const std::string& text) {
  for (int r = 0; r < screen_rows; ++r)
    if (screen_line(g, r).find(text) != std::string::npos) return true;
  return false;
}

std::string screen_at(const Grid& g, int row, int col, int len) {
  return screen_line(g, row).substr(col, len);
}

int attr_at(const Grid& g, int row, int col) { return g[row][col].attr; }

}  // namespace kit
