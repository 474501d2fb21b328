#include "link/serial.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "os/io.h"

namespace {

// The ports open now, so that every way out of the program releases them. It is
// never destroyed, so that a port closed by a static destructor still finds it.
std::vector<serial_port*>& open_ports() {
  static auto* ports = new std::vector<serial_port*>;
  return *ports;
}

void release_at_exit() {
  const std::vector<serial_port*> ports = open_ports();  // each close takes one out
  for (serial_port* p : ports) p->close();
}

void note_open(serial_port* port) {
  static const bool registered = std::atexit(release_at_exit) == 0;
  (void)registered;
  open_ports().push_back(port);
}

void note_closed(serial_port* port) { std::erase(open_ports(), port); }

speed_t speed_of(int32_t baud) {
  struct Rate {
    int32_t baud;
    speed_t speed;
  };
  static constexpr Rate rates[] = {{110, B110},   {150, B150},   {300, B300},   {600, B600},
                                   {1200, B1200}, {2400, B2400}, {4800, B4800}, {9600, B9600}};
  for (const Rate& r : rates)
    if (r.baud == baud) return r.speed;
  return B4800;
}

// Programs the line: raw, the given framing, no flow control, modem lines
// ignored, and errors marked so that unmark() can drop the bytes they hit.
bool set_up(int fd, termios t, const line_settings& line) {
  cfmakeraw(&t);
  t.c_iflag &= ~static_cast<tcflag_t>(IGNPAR | IXOFF | IXANY);
  t.c_iflag |= INPCK | PARMRK;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
  t.c_cflag |= (line.data == data_bits::seven ? CS7 : CS8) | CLOCAL | CREAD;
  if (line.stop == stop_bits::two) t.c_cflag |= CSTOPB;
  if (line.check == parity::odd) t.c_cflag |= PARENB | PARODD;
  if (line.check == parity::even) t.c_cflag |= PARENB;
  // One byte at least, so that a read of a quiet line fails with EAGAIN and only a
  // device that has hung up reads as the end.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  const speed_t speed = speed_of(line.baud);
  if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return false;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

std::string group_hint(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "";
  const group* g = getgrgid(st.st_gid);
  if (!g || st.st_gid == 0) return "";
  return std::string(", join the group ") + g->gr_name + " and log in again";
}

std::string reason(const std::string& path, int err) {
  switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV: return "no such device";
    case EACCES:
    case EPERM: return "permission denied" + group_hint(path);
    case EBUSY:
    case EWOULDBLOCK: return "busy, held by another program";
    case ENOTTY: return "not a serial device";
    default: return std::strerror(err);
  }
}

}  // namespace

bool serial_port::open(const std::string& path, const line_settings& line) {
  close();
  path_ = path;
  rx_ = receiver{};
  tx_ = byte_ring{};
  dropped_ = false;
  received_ = 0;
  lost_.clear();
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return refuse(errno);
  // The lock first: a port that another program holds is left exactly as it is.
  if (tcgetattr(fd_, &original_) != 0) return refuse(errno);
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) return refuse(errno);
  if (ioctl(fd_, TIOCEXCL) != 0 || !set_up(fd_, original_, line)) {
    const int err = errno;
    ioctl(fd_, TIOCNXCL);
    return refuse(err);
  }
  tcflush(fd_, TCIOFLUSH);
  failure_.clear();
  note_open(this);
  return true;
}

bool serial_port::refuse(int err) {
  failure_ = path_ + ": " + reason(path_, err);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return false;
}

void serial_port::close() {
  if (fd_ < 0) return;
  tcsetattr(fd_, TCSANOW, &original_);
  ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  fd_ = -1;
  note_closed(this);
}

void serial_port::lose(const char* why) {
  if (lost_.empty()) lost_ = path_ + ": " + why;
}

void serial_port::send_queued() {
  while (tx_.count > 0) {
    const auto chunk = std::min<size_t>(tx_.count, byte_ring::size - tx_.r_pos);
    ssize_t n;
    do n = write(fd_, tx_.bytes + tx_.r_pos, chunk);
    while (n < 0 && errno == EINTR);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) lose(std::strerror(errno));
    if (n <= 0) return;
    tx_.r_pos = static_cast<uint16_t>((tx_.r_pos + n) % byte_ring::size);
    tx_.count = static_cast<uint16_t>(tx_.count - n);
  }
}

// What the handler did since the last call: queued bytes go out, received bytes
// come into the ring. A read that fills less than the buffer has taken all there
// was, so no read follows that would find nothing.
void serial_port::receive() {
  if (fd_ < 0) return;
  send_queued();
  uint8_t buf[512];
  for (;;) {
    const ssize_t n = os::read_some(fd_, buf, sizeof buf);
    if (n > 0) {
      received_ += static_cast<uint32_t>(n);
      if (unmark(rx_, {buf, static_cast<size_t>(n)})) dropped_ = true;
      if (static_cast<size_t>(n) < sizeof buf) return;
      continue;
    }
    if (n == 0) lose("the device hung up");
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) lose(std::strerror(errno));
    return;
  }
}

bool serial_port::put(uint8_t byte) {
  if (tx_.full()) return false;
  tx_.put(byte);
  if (fd_ >= 0) send_queued();
  return true;
}

bool serial_port::take(uint8_t& byte) {
  if (rx_.ring.count == 0) return false;
  byte = rx_.ring.take();
  return true;
}

void serial_port::clear_received() {
  receive();
  rx_.clear();
}

uint32_t serial_port::received() {
  receive();
  return received_;
}
