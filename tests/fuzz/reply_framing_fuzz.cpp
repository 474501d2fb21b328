// Fuzz target of the reply framing: the bytes a device delivers, through the
// driver's unmarking into the receive ring and through the transfer into
// a reply buffer, checked against a plain model of both.
//
// Input: the first byte plus one is the length of a chunk (one device read), the
// second how many chunks arrive before the transfer; the others arrive one before
// each byte the transfer takes, as the driver reads the device before every take.
// The bytes after these two are what the device delivers.
//
// Properties checked on every input:
// - the unmarking agrees with the model (which unmarks the input whole, not in
//   chunks): the ring gives exactly the model's bytes in order, and the prompt is
//   seen before the transfer exactly when the model's last stored byte is '>';
// - a byte is reported dropped exactly when an error marking that has arrived is
//   complete or a byte found the ring full;
// - the reply buffer holds the first 255 bytes taken (at most 255), followed by zeros to
//   its end, and the transfer leaves the ring empty;
// - the reply's classification agrees with a position-by-position search of the
//   bytes stored.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "link/protocol.h"
#include "link/rx_ring.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::size_t ring_bytes = 256;
constexpr std::size_t reply_room = 255;

// What the model sees in the input: a received byte, or a complete error marking,
// with the index of the input byte that completes it (where it arrives).
struct unmarked {
  bool error;
  uint8_t byte;
  std::size_t end;
};

std::vector<unmarked> unmark_whole(std::span<const uint8_t> in) {
  std::vector<unmarked> out;
  for (std::size_t i = 0; i < in.size();) {
    if (in[i] != 0xFF) {
      out.push_back({false, in[i], i});
      i += 1;
    } else if (i + 1 == in.size()) {
      break;  // a marking the input leaves open
    } else if (in[i + 1] == 0xFF) {
      out.push_back({false, 0xFF, i + 1});
      i += 2;
    } else if (in[i + 1] == 0x00) {
      if (i + 2 < in.size()) out.push_back({true, 0, i + 2});
      i += 3;
    } else {
      i += 2;  // no marking the line discipline makes: neither byte is received
    }
  }
  return out;
}

// The run under test next to its model: the receiver and the chunks still to
// come, the model's ring as a queue that holds at most 256 bytes.
struct run {
  std::span<const uint8_t> input;
  std::size_t chunk = 1, next_chunk = 0;
  receiver rx{};
  bool dropped = false;

  std::vector<unmarked> stream;
  std::size_t next_unmarked = 0;
  std::deque<uint8_t> queue;
  bool model_dropped = false;
  bool model_stored = false;
  uint8_t model_last = 0;
  std::vector<uint8_t> taken;

  bool chunks_left() const { return next_chunk * chunk < input.size(); }

  void arrive() {
    const std::size_t from = next_chunk * chunk;
    const std::size_t length = std::min(chunk, input.size() - from);
    if (unmark(rx, input.subspan(from, length))) dropped = true;
    ++next_chunk;
    const std::size_t to = from + length;
    for (; next_unmarked < stream.size() && stream[next_unmarked].end < to; ++next_unmarked) {
      const unmarked& u = stream[next_unmarked];
      if (u.error || queue.size() == ring_bytes) {
        model_dropped = true;
        continue;
      }
      queue.push_back(u.byte);
      model_stored = true;
      model_last = u.byte;
    }
  }

  // The driver's take: one more read, then the oldest byte; the transfer ends
  // when a read leaves the ring empty, whatever the device delivers later.
  bool take(uint8_t& byte) {
    if (chunks_left()) arrive();
    FUZZ_CHECK(rx.ring.count == queue.size());
    if (queue.empty()) return false;
    byte = rx.ring.take();
    FUZZ_CHECK(byte == queue.front());
    queue.pop_front();
    taken.push_back(byte);
    return true;
  }
};

run* current = nullptr;

bool take_from_current(uint8_t& byte) { return current->take(byte); }

int16_t classify_by_search(std::string_view text) {
  int16_t result = LINK_OK;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("{E22") || rest.starts_with("{E16")) return LINK_NOT_HELD;
    if (rest.starts_with("{E")) result = LINK_RADIO_ERROR;
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  run r;
  r.chunk = std::size_t{data[0]} + 1;
  const std::size_t before = data[1];
  r.input = {data + 2, size - 2};
  r.stream = unmark_whole(r.input);
  current = &r;

  while (r.next_chunk < before && r.chunks_left()) r.arrive();
  FUZZ_CHECK(r.rx.prompt_last() == (r.model_stored && r.model_last == '>'));

  char reply_buffer[256];
  std::memset(reply_buffer, 0x55, sizeof reply_buffer);  // what a buffer held before
  const std::size_t stored = fill_reply(reply_buffer, take_from_current);
  FUZZ_CHECK(r.rx.ring.count == 0 && r.queue.empty());
  FUZZ_CHECK(r.dropped == r.model_dropped);

  FUZZ_CHECK(stored == std::min(r.taken.size(), reply_room));
  for (std::size_t i = 0; i < sizeof reply_buffer; ++i)
    FUZZ_CHECK(static_cast<uint8_t>(reply_buffer[i]) == (i < stored ? r.taken[i] : 0));

  const std::string_view reply(reply_buffer, stored);
  FUZZ_CHECK(classify_reply(reply) == classify_by_search(reply));
  current = nullptr;
  return 0;
}
