// The radio command protocol: a radio_session is the conversation with one radio
// on its serial line. It owns the port and its line settings, and keeps the
// radio's software version and its last reply.
//
// The radio echoes every character it receives, answers a command line with text
// and ends every answer with its prompt '>'. Every character sent waits for its
// echo; every command waits for the prompt. An item exchange is always:
// exchange(command), then, only when its result is 1, the reply parser on the
// reply's text.
//
// Every wait is a deadline on the monotonic clock (os/clock.h): it blocks until
// the port has input or the deadline passes, so no wait idles past a received
// byte and a waiting port costs no processor time. When an ending signal
// (os/signals.h) arrives, every wait stops at once with LINK_ENDED: the caller
// then ends the program, which releases the port. When the device hangs up (the
// cable or adapter pulled), every wait stops at once with LINK_LOST. The login's
// waits also watch the view's keys and stop with LINK_CANCELLED when the user
// gives up.
//
// Nothing here draws: what the protocol shows goes through the link_view that the
// caller supplies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "convert/radio_software.h"
#include "link/serial.h"

// Result codes of the character and reply operations.
enum link_result : int16_t {
  LINK_OK = 1,
  LINK_NOT_HELD = -22,      // "{E22" or "{E16": the radio's software lacks the item
  LINK_DROPPED = -100,      // the driver dropped a received byte
  LINK_TX_FULL = -101,      // the byte could not be queued
  LINK_NO_ECHO = -102,      // no echo within the wait
  LINK_WRONG_ECHO = -104,   // the echo differs from the byte sent
  LINK_NO_PROMPT = -105,    // no reply ending in '>' within the wait
  LINK_RADIO_ERROR = -106,  // any other "{E" reply
  LINK_ENDED = -200,        // an ending signal stopped the wait
  LINK_LOST = -201,         // the radio's device hung up (serial_port::lost)
  LINK_CANCELLED = -202,    // the user gave up on the radio (link_view::cancelled)
};

// The milliseconds every echo and reply waits for: a minute.
constexpr int32_t wait_limit = 60000;

// The failures that a radio operation shows, each in its view's own words.
enum class link_problem : uint8_t {
  port_not_opened,  // the device could not be opened or set up
  connection_lost,  // the device hung up
  log_not_opened,   // a message log of the run could not be made (link/message_log.h)
};

// What the protocol shows while it reaches the radio.
struct link_view {
  // A message that stays while the protocol goes on.
  std::function<void(const char* text)> message;
  // A failure that the user must see before the program goes on; detail names
  // the device and the system's reason, or the log.
  std::function<void(link_problem what, const char* detail)> problem;
  // A progress dot at column col of the second line.
  std::function<void(int col)> dot;
  // Takes the message away: the radio has answered.
  std::function<void()> hide;
  // During the login, between two attempts and whenever a key comes while one
  // waits: whether the user gave up on the radio (ESC).
  std::function<bool()> cancelled;
  // A descriptor that has input while a key waits to be read, which the login's
  // waits watch besides the port; -1 when there is none.
  std::function<int()> key_fd;
};

// What an exchange gave: its result and, when a whole reply came (LINK_OK,
// LINK_NOT_HELD, LINK_RADIO_ERROR), the reply's text, else an empty text. The text
// lives in the session until its next exchange.
struct link_reply {
  int16_t result;
  std::string_view text;
};

class radio_session {
 public:
  explicit radio_session(const line_settings& line = radio_line) : line_(line) {}

  // Opens the device at the session's line settings (one retry), logs in and
  // reads the radio's software version (item 94; a reported 91 is kept as 1): 1,
  // LINK_CANCELLED when the user gave up during the login, or 0 on failure, said
  // through the view when the device could not be opened (port_not_opened) or
  // hung up. The port stays open until end(), also after a failure.
  int16_t start(const std::string& device, const link_view& view);
  // Whether a radio is on the line now, as a bench that changes radios asks it
  // (with short waits, limit_waits): the device opened as start() opens it when
  // it is not open, one login attempt, then the software version read. 1 when
  // the radio answered both, 0 when none did, LINK_LOST when the device could not
  // be opened or hung up (said through the view as start() says it).
  int16_t probe(const std::string& device, const link_view& view);
  // Makes every wait of the exchanges below for an echo or a prompt last at most
  // ms milliseconds instead of wait_limit, which limit_waits(wait_limit) puts
  // back: a radio taken off the cable in the middle is then given up soon.
  void limit_waits(int32_t ms) { wait_ms_ = ms; }
  // Releases the port.
  void end() { port_.close(); }

  // Sends one byte and waits up to limit milliseconds (at most those of
  // limit_waits) for its echo: LINK_OK,
  // LINK_DROPPED, LINK_TX_FULL, LINK_NO_ECHO, LINK_WRONG_ECHO, LINK_ENDED or
  // LINK_LOST. With a view the wait also ends when the user gives up
  // (LINK_CANCELLED).
  int16_t send_char(uint8_t byte, const link_view* giving_up = nullptr, int32_t limit = wait_limit);
  // Empties the receive ring and sends text one byte at a time: 1 when every byte
  // echoed correctly, else 0 (stopping at the first failure).
  int16_t send_string(const char* text);
  // Waits up to limit milliseconds for a reply ending in '>' and keeps it as the
  // session's reply: LINK_OK, LINK_NOT_HELD, LINK_DROPPED, LINK_NO_PROMPT,
  // LINK_RADIO_ERROR, LINK_ENDED or LINK_LOST.
  int16_t get_rx_data(int32_t limit);
  // One command line and its reply: send_string, then, when every byte echoed,
  // get_rx_data(wait_limit, or the limit of limit_waits). The reply's result, or
  // that of the first byte that failed. After any failure but an ending signal or a hang-up (a line error, a
  // missing or wrong echo, a reply without a prompt) the radio's input is cleared
  // before the call returns: the reply to a command that went out whole is waited
  // out, else a carriage return ends what the radio holds of the line (a byte
  // whose echo never came included) and its prompt, after any error the half line
  // brings, is waited for. So the next command reaches the radio whole and only
  // the damaged exchange fails. A radio that sent nothing back during the
  // exchange may be gone: its carriage return waits only as long as the status
  // check.
  link_reply exchange(const char* command);

  // Logs in: up to ten attempts of '9' and a status check. 1 when the radio
  // answered, LINK_CANCELLED when the user gave up (also in the middle of an
  // attempt's wait for the echo: no command is in flight), else 0.
  int16_t login(const link_view& view);
  // Sends a carriage return and waits up to 400 ms for the prompt: 1 when it came
  // (the view's message is then taken away), else 0.
  int16_t check_status(const link_view& view);
  // When the radio's device has hung up, shows the problem connection_lost with
  // the device and why, and returns true; else false.
  bool said_lost(const link_view& view);

  // The radio's software as start() found it (version 0 before).
  radio_software software() const { return software_; }
  // The text of the last complete reply: at most 255 bytes, followed by a zero.
  std::string_view reply() const { return {reply_, reply_size_}; }
  serial_port& port() { return port_; }

 private:
  bool open_port(const std::string& device, const link_view& view);
  bool read_version();
  int16_t send_text(const char* text, std::size_t& sent);
  void bring_back(bool line_sent, bool reply_awaited, bool heard);

  serial_port port_;
  line_settings line_;
  radio_software software_;
  char reply_[256] = {};
  std::size_t reply_size_ = 0;
  int32_t wait_ms_ = wait_limit;
};

// Fills buffer with what take gives until it has no byte left (false): zeroes the
// buffer, stores the first 255 bytes, discards the rest. Returns how many it
// stored; a received NUL is stored like any other byte.
template <class Take>
std::size_t fill_reply(char (&buffer)[256], Take take) {
  std::memset(buffer, 0, sizeof buffer);
  std::size_t n = 0;
  for (uint8_t b; take(b);)
    if (n < sizeof buffer - 1) buffer[n++] = static_cast<char>(b);
  return n;
}
// What a reply says by its text alone, wherever the marker stands (a NUL before
// it hides nothing): LINK_NOT_HELD when it holds "{E22" or "{E16", else
// LINK_RADIO_ERROR when it holds "{E", else LINK_OK.
int16_t classify_reply(std::string_view reply);
