// The serial driver's rings, and how the bytes a device delivers come into the
// receive ring: over bytes alone, without a device.
//
// The line discipline marks what it received (PARMRK): a received 0xFF comes as
// 0xFF 0xFF, and a byte received with a framing or parity error (or a break) as
// 0xFF 0x00 byte. unmark() stores each received byte into the receive ring as an
// interrupt handler would have: a byte with an error, and a byte that finds the
// ring full, are dropped instead. A marking may be split between two chunks.
#pragma once

#include <cstdint>
#include <span>

// 256 bytes, taken oldest first.
struct byte_ring {
  static constexpr uint16_t size = 256;
  static uint16_t next(uint16_t pos) { return static_cast<uint16_t>((pos + 1) % size); }

  uint8_t bytes[size];
  uint16_t w_pos, r_pos, count;

  bool full() const { return count == size; }
  void put(uint8_t b) {
    bytes[w_pos] = b;
    w_pos = next(w_pos);
    ++count;
  }
  uint8_t take() {
    const uint8_t b = bytes[r_pos];
    r_pos = next(r_pos);
    --count;
    return b;
  }
  // The byte put most recently, taken or not.
  uint8_t last_put() const { return bytes[(w_pos + size - 1) % size]; }
};

// The receive side of the driver.
struct receiver {
  enum class marking : uint8_t { plain, escape, faulty };

  byte_ring ring{};
  marking state = marking::plain;  // of a marking that the last chunk left open
  bool stored_since_clear = false;

  // Discards every byte stored; a marking under way goes on.
  void clear() {
    ring.w_pos = ring.r_pos = ring.count = 0;
    stored_since_clear = false;
  }
  // Whether the byte stored most recently since the last clear is '>'.
  bool prompt_last() const { return stored_since_clear && ring.last_put() == '>'; }
};

// Unmarks chunk into rx's ring: true when a byte was dropped.
bool unmark(receiver& rx, std::span<const uint8_t> chunk);
