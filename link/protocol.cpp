#include "link/protocol.h"

#include <cstring>

#include "convert/radio_software.h"
#include "convert/reply.h"
#include "link/serial.h"
#include "os/clock.h"
#include "os/signals.h"

char rec_buffer[256];

namespace {

constexpr int login_attempts = 10;
constexpr int32_t status_wait_ms = 400;
constexpr int attempt_gap_ms = 100;
constexpr int first_dot_col = 10;

bool ended() { return os::end_signal() != 0; }

enum class Waited { done, timed_out, ended, lost };

// Waits until done() holds, an ending signal comes, the device hangs up or limit
// milliseconds of the clock have passed: each pause blocks until the port has
// input or the deadline comes.
template <class Done>
Waited wait_until(int32_t limit, Done done) {
  const int64_t deadline = os::now_ms() + limit;
  for (;;) {
    if (done()) return Waited::done;
    if (ended()) return Waited::ended;
    if (!com_lost().empty()) return Waited::lost;
    const int64_t left = deadline - os::now_ms();
    if (left <= 0) return Waited::timed_out;
    os::pause(com_wait_fd(), static_cast<int>(left));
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

// Sends text as send_string does: LINK_OK, or the result of the first byte that
// failed; sent counts the bytes that went out, that one included.
int16_t send_text(const char* text, std::size_t& sent) {
  clear_rx_buffer();
  int16_t result = LINK_OK;
  for (sent = 0; text[sent] && result == LINK_OK; ++sent)
    result = send_char(static_cast<uint8_t>(text[sent]));
  return result;
}

// Whether an exchange's result is a whole reply, ended by the radio's prompt.
bool whole_reply(int16_t result) {
  return result == LINK_OK || result == LINK_NOT_HELD || result == LINK_RADIO_ERROR;
}

// Brings the radio back to its prompt after a failed exchange, so that the next
// command starts on a clean line: a command that went out whole has its reply
// waited out; otherwise, or when no prompt ends the reply, a carriage return
// ends whatever the radio holds of the line, and its prompt is waited for.
void bring_back(bool line_sent, bool reply_awaited) {
  if (prompt_came()) return;
  if (line_sent && !reply_awaited && wait_until(wait_limit, prompt_came) != Waited::timed_out)
    return;
  clear_rx_buffer();
  const int16_t sent = send_char('\r');
  if (sent != LINK_ENDED && sent != LINK_LOST && sent != LINK_NO_ECHO)
    wait_until(wait_limit, prompt_came);
}

}  // namespace

int16_t send_char(uint8_t byte) {
  io_err = 0;
  if (!put_com_char(byte)) return com_lost().empty() ? LINK_TX_FULL : LINK_LOST;
  uint8_t echo = 0;
  const Waited waited = wait_until(wait_limit, [&] { return take_com_char(echo); });
  if (waited == Waited::ended) return LINK_ENDED;
  if (waited == Waited::lost) return LINK_LOST;
  if (io_err) return LINK_DROPPED;
  if (waited == Waited::timed_out) return LINK_NO_ECHO;
  return echo == byte ? LINK_OK : LINK_WRONG_ECHO;
}

int16_t send_string(const char* text) {
  std::size_t sent = 0;
  return send_text(text, sent) == LINK_OK ? 1 : 0;
}

int16_t get_rx_data(int32_t limit) {
  const Waited waited = wait_until(limit, prompt_came);
  if (waited == Waited::ended) return LINK_ENDED;
  if (waited == Waited::lost) return LINK_LOST;
  if (io_err) return LINK_DROPPED;
  if (waited != Waited::done) return LINK_NO_PROMPT;
  const std::size_t stored = transfer_rx_data();
  return classify_reply({rec_buffer, stored});
}

int16_t exchange(const char* command) {
  const uint32_t before = com_received();
  std::size_t sent = 0;
  int16_t result = send_text(command, sent);
  const bool line_sent = command[sent] == '\0';
  const bool reply_awaited = result == LINK_OK;
  if (reply_awaited) result = get_rx_data(wait_limit);
  // A radio that sent nothing back has nothing to be brought back from.
  if (!whole_reply(result) && result != LINK_ENDED && result != LINK_LOST &&
      com_received() != before)
    bring_back(line_sent, reply_awaited);
  return result;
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

bool said_link_lost(const link_view& view) {
  if (com_lost().empty()) return false;
  view.problem("Radio connection lost", com_lost().c_str());
  return true;
}

int16_t check_radio_status(const link_view& view) {
  send_char('\r');
  // The prompt is the last byte the radio sends, so the wait ends when it comes.
  if (wait_until(status_wait_ms, prompt_came) != Waited::done) return 0;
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
  reply_values values{};
  if (!login_radio(view) || exchange("94d\r") != LINK_OK ||
      !conv_ascii_radio_data(rec_buffer, values)) {
    said_link_lost(view);
    return 0;
  }
  rd_sw_version = static_cast<int16_t>(values[0] >= 90 ? values[0] - 90 : values[0]);
  return 1;
}
