// The serial port driver: a serial_port object drives one device path (a serial
// port, a USB adapter, a pseudo-terminal) for as long as it is open.
//
// Principles of operation. The device is opened exclusively (TIOCEXCL and flock,
// so a second program is refused rather than interleaved) and set to raw at the
// line settings asked, no flow control, modem lines ignored; its original settings
// come back when the port is closed, when the object goes, and on every way out of
// the program. There is no interrupt handler: receive, clear_received and
// received move the bytes the device has received into a 256-byte receive ring
// exactly as a handler would have stored them (a full ring and a byte with a
// framing or parity error, seen through the line discipline's error marking, are
// dropped and noted; see link/rx_ring.h), and every operation that reads or puts
// writes queued bytes out without blocking. No operation waits, and the device is
// read only when asked: a caller that waits for input pauses on wait_fd first and
// then calls receive, so that no read is made that cannot find a byte.
//
//   open            opens and sets up the device: true, or false (nothing held
//                   then; failure() says why)
//   close           restores the settings and releases the device; safe at any
//                   time
//   is_open         whether a device is held
//   put             queues a byte and sends what the device takes: true, or false
//                   when the transmit ring is full (nothing changes)
//   receive         moves what the device has received into the ring
//   take            the oldest byte in the ring into its argument: true, or false
//                   when there is none
//   clear_received  discards every byte received so far
//   prompt_last     whether the byte most recently stored in the ring since the
//                   last clear is '>'
//   dropped         whether a received byte was dropped since clear_dropped
//   wait_fd         the descriptor a pause should watch for input, or -1 when a
//                   pause should just sleep (not open, or hung up)
//   lost            empty while the device holds; once a read has found its end
//                   or a read or write has failed (the cable or adapter pulled,
//                   the far end of a pty closed), the device and why:
//                   "/dev/ttyUSB0: Input/output error"
//   received        how many bytes the device has delivered since it was opened,
//                   dropped ones included
#pragma once

#include <termios.h>

#include <cstdint>
#include <string>

#include "link/rx_ring.h"

enum class parity : uint8_t { none, odd, even };
enum class data_bits : uint8_t { seven, eight };
enum class stop_bits : uint8_t { one, two };

// How the line is set up.
struct line_settings {
  int32_t baud;  // 110, 150, 300, 600, 1200, 2400, 4800 or 9600; any other is 4800
  data_bits data;
  stop_bits stop;
  parity check;
};

// The radio's line: 4800 baud, 8 data bits, no parity, 2 stop bits.
constexpr line_settings radio_line = {4800, data_bits::eight, stop_bits::two, parity::none};

class serial_port {
 public:
  serial_port() = default;
  ~serial_port() { close(); }
  serial_port(const serial_port&) = delete;
  serial_port& operator=(const serial_port&) = delete;

  bool open(const std::string& path, const line_settings& line);
  // Why the last open failed: the device and the system's reason, with what the
  // user can do about it where that is known.
  const std::string& failure() const { return failure_; }
  void close();

  bool put(uint8_t byte);
  void receive();
  bool take(uint8_t& byte);
  void clear_received();
  bool prompt_last() const { return rx_.prompt_last(); }
  bool dropped() const { return dropped_; }
  void clear_dropped() { dropped_ = false; }
  int wait_fd() const { return lost_.empty() ? fd_ : -1; }
  bool is_open() const { return fd_ >= 0; }
  const std::string& lost() const { return lost_; }
  uint32_t received();

 private:
  void send_queued();
  void lose(const char* reason);
  bool refuse(int err);

  std::string path_;
  int fd_ = -1;
  termios original_{};
  receiver rx_;
  byte_ring tx_{};
  bool dropped_ = false;
  uint32_t received_ = 0;
  std::string lost_, failure_;
};
