// A pseudo-terminal pair for driver tests: the test plays the radio on the master
// side while the driver opens the slave by its path.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace test {

class PtyPair {
 public:
  PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) std::abort();
    path_ = ptsname(master_);
    // Held open so that the master never sees a hang-up between two openers.
    slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) std::abort();
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
  }
  ~PtyPair() {
    close(slave_);
    hang_up();
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& path() const { return path_; }
  int master() const { return master_; }

  void send(const std::vector<unsigned char>& bytes) const {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
  }
  void send(const std::string& text) const {
    send(std::vector<unsigned char>(text.begin(), text.end()));
  }

  // What the driver has sent so far, waiting up to wait_ms for the first byte.
  std::vector<unsigned char> received(int wait_ms = 1000) const {
    std::vector<unsigned char> out;
    pollfd p{master_, POLLIN, 0};
    while (poll(&p, 1, out.empty() ? wait_ms : 20) > 0) {
      unsigned char buf[4096];
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.insert(out.end(), buf, buf + n);
    }
    return out;
  }

  // The slave's settings, as the master sees them.
  termios settings() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }
  void set(const termios& t) const { tcsetattr(master_, TCSANOW, &t); }

  // Closes the master side, as a radio cable pulled with its adapter would.
  void hang_up() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

// Polls cond every millisecond for up to ms; true when it came true.
template <class Cond>
bool eventually(Cond cond, int ms = 2000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!cond()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace test
