#include "link/protocol.h"

#include <algorithm>

#include "convert/reply.h"
#include "os/clock.h"
#include "os/signals.h"

namespace {

constexpr int login_attempts = 10;
constexpr int32_t status_wait_ms = 400;
constexpr int attempt_gap_ms = 100;
constexpr int first_dot_col = 10;

bool ended() { return os::end_signal() != 0; }

enum class Waited { done, timed_out, ended, lost, cancelled };

// Waits until done() holds, an ending signal comes, the port's device hangs up,
// the user gives up (with a view) or limit milliseconds of the clock have passed:
// each pause blocks until the port has input (or has hung up), a key comes (with a
// view) or the deadline comes, and only then is the port read. done() looks at
// the receive ring alone.
template <class Done>
Waited wait_until(serial_port& port, int32_t limit, Done done,
                  const link_view* giving_up = nullptr) {
  const int64_t deadline = os::now_ms() + limit;
  for (;;) {
    if (done()) return Waited::done;
    if (ended()) return Waited::ended;
    if (!port.lost().empty()) return Waited::lost;
    if (giving_up && giving_up->cancelled()) return Waited::cancelled;
    const int64_t left = deadline - os::now_ms();
    if (left <= 0) return Waited::timed_out;
    os::pause(port.wait_fd(), static_cast<int>(left), giving_up ? giving_up->key_fd() : -1);
    port.receive();
  }
}

Waited wait_for_prompt(serial_port& port, int32_t limit) {
  return wait_until(port, limit, [&port] { return port.prompt_last(); });
}

// Sleeps ms milliseconds; false when an ending signal cut it short.
bool delay(int ms) {
  const int64_t end = os::now_ms() + ms;
  for (int64_t left = ms; left > 0 && !ended(); left = end - os::now_ms())
    os::pause(-1, static_cast<int>(left));
  return !ended();
}

// Whether an exchange's result is a whole reply, ended by the radio's prompt.
bool whole_reply(int16_t result) {
  return result == LINK_OK || result == LINK_NOT_HELD || result == LINK_RADIO_ERROR;
}

}  // namespace

int16_t radio_session::send_char(uint8_t byte, const link_view* giving_up, int32_t limit) {
  port_.clear_dropped();
  if (!port_.put(byte)) return port_.lost().empty() ? LINK_TX_FULL : LINK_LOST;
  uint8_t echo = 0;
  const Waited waited = wait_until(
      port_, std::min(limit, wait_ms_), [&] { return port_.take(echo); }, giving_up);
  if (waited == Waited::cancelled) return LINK_CANCELLED;
  if (waited == Waited::ended) return LINK_ENDED;
  if (waited == Waited::lost) return LINK_LOST;
  if (port_.dropped()) return LINK_DROPPED;
  if (waited == Waited::timed_out) return LINK_NO_ECHO;
  return echo == byte ? LINK_OK : LINK_WRONG_ECHO;
}

// Sends text as send_string does: LINK_OK, or the result of the first byte that
// failed; sent counts the bytes that went out, that one included.
int16_t radio_session::send_text(const char* text, std::size_t& sent) {
  port_.clear_received();
  int16_t result = LINK_OK;
  for (sent = 0; text[sent] && result == LINK_OK; ++sent)
    result = send_char(static_cast<uint8_t>(text[sent]));
  return result;
}

int16_t radio_session::send_string(const char* text) {
  std::size_t sent = 0;
  return send_text(text, sent) == LINK_OK ? 1 : 0;
}

int16_t radio_session::get_rx_data(int32_t limit) {
  const Waited waited = wait_for_prompt(port_, limit);
  if (waited == Waited::ended) return LINK_ENDED;
  if (waited == Waited::lost) return LINK_LOST;
  if (port_.dropped()) return LINK_DROPPED;
  if (waited != Waited::done) return LINK_NO_PROMPT;
  reply_size_ = fill_reply(reply_, [this](uint8_t& b) { return port_.take(b); });
  return classify_reply(reply());
}

// Brings the radio back to its prompt after a failed exchange, so that the next
// command reaches it whole: a command that went out whole has its reply waited
// out; otherwise, or when no prompt ends the reply, a carriage return ends
// whatever the radio holds of the line, and its prompt is waited for. heard: the
// radio sent something back during the exchange; one that did not gets the
// status check's wait, so a radio that is gone costs one echo wait per item.
void radio_session::bring_back(bool line_sent, bool reply_awaited, bool heard) {
  port_.receive();
  if (port_.prompt_last()) return;
  if (line_sent && !reply_awaited && wait_for_prompt(port_, wait_ms_) != Waited::timed_out)
    return;
  port_.clear_received();
  const int32_t limit = heard ? wait_limit : status_wait_ms;
  const int16_t sent = send_char('\r', nullptr, limit);
  if (sent != LINK_ENDED && sent != LINK_LOST && sent != LINK_NO_ECHO)
    wait_for_prompt(port_, std::min(limit, wait_ms_));
}

link_reply radio_session::exchange(const char* command) {
  const uint32_t before = port_.received();
  std::size_t sent = 0;
  int16_t result = send_text(command, sent);
  const bool line_sent = command[sent] == '\0';
  const bool reply_awaited = result == LINK_OK;
  if (reply_awaited) result = get_rx_data(wait_ms_);
  if (whole_reply(result)) return {result, reply()};
  if (result != LINK_ENDED && result != LINK_LOST)
    bring_back(line_sent, reply_awaited, port_.received() != before);
  return {result, {}};
}

int16_t classify_reply(std::string_view reply) {
  const auto holds = [&](std::string_view marker) {
    return reply.find(marker) != std::string_view::npos;
  };
  if (holds("{E22") || holds("{E16")) return LINK_NOT_HELD;
  if (holds("{E")) return LINK_RADIO_ERROR;
  return LINK_OK;
}

bool radio_session::said_lost(const link_view& view) {
  if (port_.lost().empty()) return false;
  view.problem(link_problem::connection_lost, port_.lost().c_str());
  return true;
}

int16_t radio_session::check_status(const link_view& view) {
  send_char('\r');
  // The prompt is the last byte the radio sends, so the wait ends when it comes.
  if (wait_for_prompt(port_, status_wait_ms) != Waited::done) return 0;
  view.hide();
  return 1;
}

int16_t radio_session::login(const link_view& view) {
  bool connect_shown = false;
  for (int attempt = 0; attempt < login_attempts; ++attempt) {
    port_.clear_received();
    const int16_t sent = send_char('9', &view);
    if (sent == LINK_CANCELLED) return LINK_CANCELLED;
    if (sent == LINK_OK || sent == LINK_WRONG_ECHO) {
      if (check_status(view)) return 1;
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
    if (view.cancelled()) return LINK_CANCELLED;
  }
  return 0;
}

bool radio_session::open_port(const std::string& device, const link_view& view) {
  if (!port_.open(device, line_) && !port_.open(device, line_)) {
    view.problem(link_problem::port_not_opened, port_.failure().c_str());
    return false;
  }
  port_.clear_received();
  return true;
}

// Reads the radio's software version (item 94) into software_.
bool radio_session::read_version() {
  reply_values values{};
  if (exchange("94d\r").result != LINK_OK || !conv_ascii_radio_data(reply(), values)) return false;
  software_.version = static_cast<int16_t>(values[0] >= 90 ? values[0] - 90 : values[0]);
  return true;
}

int16_t radio_session::start(const std::string& device, const link_view& view) {
  if (!open_port(device, view)) return 0;
  if (const int16_t logged_in = login(view); logged_in != 1) {
    said_lost(view);
    return logged_in == LINK_CANCELLED ? LINK_CANCELLED : 0;
  }
  if (!read_version()) {
    said_lost(view);
    return 0;
  }
  return 1;
}

int16_t radio_session::probe(const std::string& device, const link_view& view) {
  if (!port_.is_open() && !open_port(device, view)) return LINK_LOST;
  port_.clear_received();
  const int16_t sent = send_char('9');
  if ((sent == LINK_OK || sent == LINK_WRONG_ECHO) && check_status(view) && read_version())
    return 1;
  return said_lost(view) ? LINK_LOST : 0;
}
