#include "bench/blocking_client.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <sstream>

namespace bench {
namespace {

// One byte read, waiting as long as it takes; false at the device's end.
bool read_byte(int fd, char& byte) {
  for (;;) {
    const ssize_t n = read(fd, &byte, 1);
    if (n == 1) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

bool send_line(int fd, const std::string& line) {
  const std::string bytes = line + '\r';
  char got = 0;
  for (const char b : bytes)
    if (write(fd, &b, 1) != 1 || !read_byte(fd, got)) return false;
  while (got != '>')
    if (!read_byte(fd, got)) return false;
  return true;
}

}  // namespace

std::vector<std::string> command_lines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if (const std::size_t arrow = line.find(" -> "); arrow != std::string::npos)
      lines.push_back(line.substr(0, arrow));
  return lines;
}

double blocking_client(const std::string& device, const std::vector<std::string>& lines) {
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t{};
  if (fd < 0 || tcgetattr(fd, &t) != 0) return -1;
  cfmakeraw(&t);
  t.c_cflag |= CSTOPB | CLOCAL | CREAD;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &t);
  const auto start = std::chrono::steady_clock::now();
  bool ok = true;
  for (const std::string& line : lines) ok = ok && send_line(fd, line);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  close(fd);
  return ok ? wall : -1;
}

}  // namespace bench
