#include "cli/fleet.h"

#include <string>

#include "convert/item_table.h"
#include "convert/reply.h"
#include "os/clock.h"
#include "os/signals.h"
#include "radio/items.h"

namespace cli {

namespace {

constexpr char identity_item[] = "43";
constexpr int ask_every_ms = 1000;  // how often the port asks for the next radio

// What the port found when it last asked, as the technician is told it.
struct sighting {
  enum kind { nothing_yet, no_radio, unreadable, radio } what = nothing_yet;
  std::optional<unit_identity> identity;
  bool operator==(const sighting&) const = default;
};

// What the technician is told of a radio that is not the row's; empty for the
// row's own.
std::string refusal(const unit_identity& id, const awaited_radio& row, const radio_claims& claims) {
  const std::string serial = std::to_string(id.serial);
  if (row.serial)
    return id.serial == *row.serial
               ? ""
               : "the radio's serial number is " + serial + ", the row's " +
                     std::to_string(*row.serial);
  if (row.before_radio == id)
    return "the radio of line " + std::to_string(row.before) + " is still connected";
  if (claims.holds(id)) return "the radio with serial number " + serial + " was programmed already";
  return "";
}

}  // namespace

std::optional<unit_identity> read_identity(radio_session& radio) {
  const link_reply reply = ask_item(radio, find_item(identity_item));
  reply_values v{};
  if (reply.result != 1 || conv_ascii_radio_data(reply.text, v) != 1 || v[0] == end_marker ||
      v[1] == end_marker || v[2] == end_marker || v[3] == end_marker)
    return std::nullopt;
  return unit_identity{v[0], v[1],
                       int64_t{static_cast<uint16_t>(v[2])} << 16 | static_cast<uint16_t>(v[3])};
}

std::optional<unit_identity> await_radio(radio_session& radio, const radio_port& port,
                                         const awaited_radio& row, radio_claims& claims) {
  const std::string wanted = "connect the radio for line " + std::to_string(row.line);
  sighting last;
  if (row.before) {
    say("line " + std::to_string(row.before) + " done: " + wanted);
    last.what = sighting::no_radio;
  }
  for (;;) {
    const int64_t asked = os::now_ms();
    radio.limit_waits(ask_every_ms);
    const int16_t answered = radio.probe(port.device, port_view.link);
    sighting seen{sighting::no_radio, std::nullopt};
    if (answered == 1) {
      seen.identity = read_identity(radio);
      seen.what = seen.identity ? sighting::radio : sighting::unreadable;
    }
    radio.limit_waits(wait_limit);
    if (answered == LINK_LOST || os::end_signal()) return std::nullopt;
    claims.learn();
    const std::string refused = seen.identity ? refusal(*seen.identity, row, claims) : "";
    if (seen.identity && refused.empty()) return seen.identity;
    if (seen != last) {
      if (seen.what == sighting::no_radio) say("no radio answers: " + wanted);
      if (seen.what == sighting::unreadable)
        say("the radio's unit identity (item " + std::string(identity_item) +
            ") could not be read: " + wanted);
      if (seen.what == sighting::radio) say(refused + ": " + wanted);
    }
    last = seen;
    const int64_t left = asked + ask_every_ms - os::now_ms();
    if (left > 0) os::pause(-1, static_cast<int>(left));
  }
}

}  // namespace cli
