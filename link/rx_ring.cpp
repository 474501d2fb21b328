#include "link/rx_ring.h"

namespace {

// Stores a received byte; false when the full ring dropped it.
bool store(receiver& rx, uint8_t b) {
  if (rx.ring.full()) return false;
  rx.ring.put(b);
  rx.stored_since_clear = true;
  return true;
}

// Takes one device byte: false when a received byte was dropped.
bool receive(receiver& rx, uint8_t b) {
  using marking = receiver::marking;
  switch (rx.state) {
    case marking::plain:
      if (b != 0xFF) return store(rx, b);
      rx.state = marking::escape;
      return true;
    case marking::escape:
      rx.state = b == 0x00 ? marking::faulty : marking::plain;
      return b == 0xFF ? store(rx, b) : true;
    case marking::faulty: rx.state = marking::plain; return false;
  }
  return true;
}

}  // namespace

bool unmark(receiver& rx, std::span<const uint8_t> chunk) {
  bool dropped = false;
  for (const uint8_t b : chunk)
    if (!receive(rx, b)) dropped = true;
  return dropped;
}
