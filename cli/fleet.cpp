#include "cli/fleet.h"

#include <string>

#include "os/clock.h"
#include "os/signals.h"

namespace cli {

namespace {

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
  if (row.last == id)
    return "the radio of line " + std::to_string(row.last_line) + " is still connected";
  if (claims.holds(id)) return "the radio with serial number " + serial + " was programmed already";
  return "";
}

}  // namespace

radio_found await_radio(port_run& job, const awaited_radio& row, radio_claims& claims) {
  radio_session& radio = job.radio;
  const std::string wanted = "connect the radio for line " + std::to_string(row.line);
  radio_found found;
  sighting last;
  if (row.before) {
    job.say("line " + std::to_string(row.before) + " done: " + wanted);
    last.what = sighting::no_radio;
  }
  // An ending signal that comes while the port waits to ask again leaves the
  // radio last seen in found.
  while (!os::end_signal()) {
    const int64_t asked = os::now_ms();
    radio.limit_waits(ask_every_ms);
    const int16_t answered = radio.probe(job.port.device, job.view().link);
    sighting seen{sighting::no_radio, std::nullopt};
    found.identity.reset();
    if (answered == 1) {
      found.identity = read_identity(radio);
      seen.identity = identity_of(*found.identity);
      seen.what = seen.identity ? sighting::radio : sighting::unreadable;
    }
    radio.limit_waits(wait_limit);
    if (answered == LINK_LOST || os::end_signal()) return found;
    claims.learn();
    const std::string refused = seen.identity ? refusal(*seen.identity, row, claims) : "";
    found.right = seen.identity && refused.empty();
    if (found.right) return found;
    if (seen != last) {
      if (seen.what == sighting::no_radio) job.say("no radio answers: " + wanted);
      if (seen.what == sighting::unreadable)
        job.say("the radio's unit identity (item " + std::string(unit_identity_item) +
                ") could not be read: " + wanted);
      if (seen.what == sighting::radio) job.say(refused + ": " + wanted);
    }
    last = seen;
    const int64_t left = asked + ask_every_ms - os::now_ms();
    if (left > 0) os::pause(-1, static_cast<int>(left));
  }
  return found;
}

}  // namespace cli
