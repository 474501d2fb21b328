#include "link/serial.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "link/rx_ring.h"
#include "os/io.h"

int16_t io_err = 0;

namespace {

constexpr uint8_t empty_ring = 0x7F;

receiver rx;
byte_ring tx_ring;

std::string devices[2] = {"/dev/ttyS0", "/dev/ttyS1"};
std::string failure;

// The open port: its device, descriptor and the settings found at opening; the
// bytes the device has delivered; and, once it has hung up, why.
struct Port {
  std::string path;
  int fd = -1;
  termios original{};
  uint32_t received = 0;
  std::string lost;
} port;

// The device is gone: a read found its end, or a read or write failed.
void lose(const char* reason) {
  if (port.lost.empty()) port.lost = port.path + ": " + reason;
}

void send_queued() {
  while (tx_ring.count > 0) {
    const auto chunk = std::min<size_t>(tx_ring.count, byte_ring::size - tx_ring.r_pos);
    ssize_t n;
    do n = write(port.fd, tx_ring.bytes + tx_ring.r_pos, chunk);
    while (n < 0 && errno == EINTR);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) lose(std::strerror(errno));
    if (n <= 0) return;
    tx_ring.r_pos = static_cast<uint16_t>((tx_ring.r_pos + n) % byte_ring::size);
    tx_ring.count = static_cast<uint16_t>(tx_ring.count - n);
  }
}

// What the handler did between two calls: queued bytes go out, received bytes
// come into the ring.
void service() {
  if (port.fd < 0) return;
  send_queued();
  uint8_t buf[512];
  for (;;) {
    const ssize_t n = os::read_some(port.fd, buf, sizeof buf);
    if (n > 0) {
      port.received += static_cast<uint32_t>(n);
      if (unmark(rx, {buf, static_cast<size_t>(n)})) io_err = 1;
      continue;
    }
    if (n == 0) lose("the device hung up");
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) lose(std::strerror(errno));
    return;
  }
}

speed_t speed_of(int baud) {
  struct Rate {
    int baud;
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
int16_t set_up_com(int data_bits, int stop_bits, int parity, int baud) {
  termios t = port.original;
  cfmakeraw(&t);
  t.c_iflag &= ~static_cast<tcflag_t>(IGNPAR | IXOFF | IXANY);
  t.c_iflag |= INPCK | PARMRK;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
  t.c_cflag |= (data_bits == 7 ? CS7 : CS8) | CLOCAL | CREAD;
  if (stop_bits == 2) t.c_cflag |= CSTOPB;
  if (parity == 1) t.c_cflag |= PARENB | PARODD;
  if (parity == 2) t.c_cflag |= PARENB;
  // One byte at least, so that a read of a quiet line fails with EAGAIN and only a
  // device that has hung up reads as the end.
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  const speed_t speed = speed_of(baud);
  if (cfsetispeed(&t, speed) != 0 || cfsetospeed(&t, speed) != 0) return 0;
  return tcsetattr(port.fd, TCSANOW, &t) == 0 ? 1 : 0;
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

int16_t refuse(const std::string& path, int err) {
  failure = path + ": " + reason(path, err);
  if (port.fd >= 0) close(port.fd);
  port.fd = -1;
  return 0;
}

void release_at_exit() { rm_com_int(); }

}  // namespace

void set_com_device(int port_number, const std::string& path) {
  devices[port_number == 2 ? 1 : 0] = path;
}

int16_t com_init(int port_number, int, int data_bits, int stop_bits, int parity, int baud) {
  static const bool registered = std::atexit(release_at_exit) == 0;
  (void)registered;
  rm_com_int();
  const std::string& path = devices[port_number == 2 ? 1 : 0];
  port = Port{};
  port.path = path;
  port.fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (port.fd < 0) return refuse(path, errno);
  // The lock first: a port that another program holds is left exactly as it is.
  if (tcgetattr(port.fd, &port.original) != 0) return refuse(path, errno);
  if (flock(port.fd, LOCK_EX | LOCK_NB) != 0) return refuse(path, errno);
  if (ioctl(port.fd, TIOCEXCL) != 0 || !set_up_com(data_bits, stop_bits, parity, baud)) {
    const int err = errno;
    ioctl(port.fd, TIOCNXCL);
    return refuse(path, err);
  }
  tcflush(port.fd, TCIOFLUSH);
  rx.state = receiver::marking::plain;
  failure.clear();
  return 1;
}

const std::string& com_init_failure() { return failure; }

void rm_com_int() {
  if (port.fd < 0) return;
  tcsetattr(port.fd, TCSANOW, &port.original);
  ioctl(port.fd, TIOCNXCL);
  close(port.fd);
  port.fd = -1;
}

int16_t put_com_char(uint8_t byte) {
  if (tx_ring.full()) return 0;
  tx_ring.put(byte);
  service();
  return 1;
}

bool take_com_char(uint8_t& byte) {
  service();
  if (rx.ring.count == 0) return false;
  byte = rx.ring.take();
  return true;
}

uint8_t get_com_char() {
  uint8_t b = empty_ring;
  take_com_char(b);
  return b;
}

void clear_rx_buffer() {
  service();
  rx.clear();
}

int16_t check_for_end_of_msg() {
  service();
  return rx.prompt_last() ? 1 : 0;
}

int com_wait_fd() { return port.lost.empty() ? port.fd : -1; }

const std::string& com_lost() { return port.lost; }

uint32_t com_received() {
  service();
  return port.received;
}
