#include "link/protocol.h"

#include <cstring>

#include "convert/radio_software.h"
#include "convert/reply.h"
#include "link/serial.h"
#include "os/clock.h"
#include "os/signals.h"

char rec_buffer[256];

namespace {

constexpr uint8_t no_char = 0x7F;
constexpr int login_attempts = 10;
constexpr int32_t status_wait_ms = 400;
constexpr int attempt_gap_ms = 100;
constexpr int first_dot_col = 10;

bool ended() { return os::end_signal() != 0; }

enum class Waited { done, timed_out, ended };

// Polls done() up to polls times, pausing up to 1 ms after each negative poll; a
// pause ends early when the port has input, and the wait then goes on until as
// many milliseconds as polls have passed as well.
template <class Done>
Waited poll_until(int32_t polls, Done done) {
  const int64_t start = os::now_ms();
  for (int32_t n = 1;; ++n) {
    if (done()) return Waited::done;
    if (ended()) return Waited::ended;
    os::pause(com_wait_fd(), 1);
    if (n >= polls && os::now_ms() - start >= polls) return Waited::timed_out;
  }
}

// Sleeps ms milliseconds; false when an ending signal cut it short.
bool delay(int ms) {
  const int64_t end = os::now_ms() + ms;
  for (int64_t left = ms; left > 0 && !ended(); left = end - os::now_ms())
    os::pause(-1, static_cast<int>(left));
  return !ended();
}

bool prompt_came() { return check_for_end_of_msg() == 1; }

}  // namespace

int16_t send_char(uint8_t byte) {
  io_err = 0;
  if (!put_com_char(byte)) return LINK_TX_FULL;
  uint8_t echo = no_char;
  if (poll_until(wait_limit, [&] { return (echo = get_com_char()) != no_char; }) == Waited::ended)
    return LINK_ENDED;
  if (io_err) return LINK_DROPPED;
  if (echo == no_char) return LINK_NO_ECHO;
  return echo == byte ? LINK_OK : LINK_WRONG_ECHO;
}

int16_t send_string(const char* text) {
  clear_rx_buffer();
  for (const char* p = text; *p; ++p)
    if (send_char(static_cast<uint8_t>(*p)) != LINK_OK) return 0;
  return 1;
}

int16_t get_rx_data(int32_t limit) {
  const Waited waited = poll_until(limit, prompt_came);
  if (waited == Waited::ended) return LINK_ENDED;
  if (io_err) return LINK_DROPPED;
  if (waited != Waited::done) return LINK_NO_PROMPT;
  const std::size_t stored = transfer_rx_data();
  return classify_reply({rec_buffer, stored});
}

std::size_t transfer_rx_data() { return fill_reply(rec_buffer, take_com_char); }

std::size_t fill_reply(char (&buffer)[256], bool (*take)(uint8_t&)) {
  clear_char_buffer(buffer, sizeof buffer);
  std::size_t n = 0;
  for (uint8_t b; take(b);)
    if (n < sizeof buffer - 1) buffer[n++] = static_cast<char>(b);
  return n;
}

int16_t classify_reply(std::string_view reply) {
  const auto holds = [&](std::string_view marker) {
    return reply.find(marker) != std::string_view::npos;
  };
  if (holds("{E22") || holds("{E16")) return LINK_NOT_HELD;
  if (holds("{E")) return LINK_RADIO_ERROR;
  return LINK_OK;
}

void clear_char_buffer(char* buffer, std::size_t length) {
  std::memset(buffer, 0, length ? length : std::strlen(buffer));
}

int16_t check_radio_status(const link_view& view) {
  send_char('\r');
  // The prompt is the last byte the radio sends, so the wait ends when it comes.
  if (poll_until(status_wait_ms, prompt_came) != Waited::done) return 0;
  view.hide();
  return 1;
}

int16_t login_radio(const link_view& view) {
  bool connect_shown = false;
  for (int attempt = 0; attempt < login_attempts; ++attempt) {
    clear_rx_buffer();
    const int16_t sent = send_char('9');
    if (sent == LINK_OK || sent == LINK_WRONG_ECHO) {
      if (check_radio_status(view)) return 1;
      connect_shown = false;
    } else if (sent == LINK_NO_ECHO) {
      if (!connect_shown)
        view.message("Please connect the radio to the PC now, timeout is pending");
      connect_shown = true;
    } else if (sent != LINK_DROPPED) {
      return 0;
    }
    if (!delay(attempt_gap_ms)) return 0;
    view.dot(first_dot_col + attempt);
    if (!delay(1)) return 0;
  }
  return 0;
}

int16_t radio_startup(int port, int irq, const link_view& view) {
  if (!com_init(port, irq, 8, 2, 0, 4800)) {
    rm_com_int();
    if (!com_init(port, irq, 8, 2, 0, 4800)) {
      view.problem("Communication port initialisation error, reset PC", com_init_failure().c_str());
      return 0;
    }
  }
  clear_rx_buffer();
  if (!login_radio(view)) return 0;
  reply_values values{};
  if (!send_string("94d\r") || get_rx_data(wait_limit) != LINK_OK ||
      !conv_ascii_radio_data(rec_buffer, values))
    return 0;
  rd_sw_version = static_cast<int16_t>(values[0] >= 90 ? values[0] - 90 : values[0]);
  return 1;
}
