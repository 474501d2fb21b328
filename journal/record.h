// A record of the service record: one read or programming run on a radio, as
// every store keeps it (journal/store.h), and the filter that history takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace journal {

// What a run did to the radio.
enum class run_kind { read, program };

// How a run ended: as planned; with an item failed; with items left unexchanged;
// stopped by an ending signal; cancelled on the screen.
enum class run_end { ok, failed, incomplete, stopped, cancelled };

// The words records keep for them and history shows: "read", "program"; "ok",
// "failed", "incomplete", "stopped", "cancelled".
const char* text_of(run_kind kind);
const char* text_of(run_end end);

struct failed_item {
  std::string code;  // the item code
  std::string name;  // as the pages name it
  int result = 0;    // why: the result of its exchange (link/protocol.h), 0 when not known
  bool operator==(const failed_item&) const = default;
};

struct run_record {
  int64_t id = 0;            // given when the record is added
  std::string time;          // UTC, "2026-12-25T14:20:05Z"
  std::string user, host;    // who ran it, where
  std::string port, device;  // "com1" or the device's name, and its path
  std::string kind;          // text_of(run_kind), as kept
  // The radio as read: type (item 93), software version (item 94), manufacturer
  // code, serial number (item 43) and its own individual number (item 2).
  int radio_type = 0, software_version = 0, manufacturer = 0;
  int64_t serial = 0;
  int ident = 0;
  // The fleet that ident is a number of, as the run left it: its number prefix
  // (item 1) and fleet number (item 4); 0 when the record does not know it.
  int fleet_prefix = 0, fleet_number = 0;
  int access_level = 0;        // 0 low, 1 high
  std::string data_file;       // the data file's name; empty when none
  std::vector<uint8_t> image;  // the data file image sent or read
  std::string image_sha256;    // of image, in hex
  int items = 0;               // the items exchanged, as the run's table counts them
  int read = 0, changed = 0, unchanged = 0, skipped = 0, failed = 0;  // of them
  std::vector<failed_item> failures;
  std::string verify;   // "passed", "failed", or empty when it did not run
  std::string outcome;  // how the run ended: text_of(run_end), as kept
  // Whether manufacturer and serial were read from the radio in the run; a
  // programming run that reads no unit identity (item 43) does not know them.
  bool identity_read = true;
  // What the radio held before a programming run changed it: the data file image
  // of the values its items returned on the read before their change, every item
  // the run did not read as the default set has it; empty when the run has none
  // (a read, a run that read no item it programs, the records from before these
  // were kept).
  std::vector<uint8_t> before_image;
  // The codes of the items whose values before_image holds as the radio gave them
  // (before_items_text); the others are not known.
  std::string before_items;
  // Of a run that programmed a radio back to what it held before another run,
  // that run's id; 0 for every other run.
  int64_t restored_run = 0;
  // The template a programming run came from: the data file's name without its
  // folders, the SHA-256 of its bytes and, for a row of program --each, the row's
  // own values (a JSON object of its item columns and their cells); empty when
  // the run came from no template file.
  std::string template_name, template_sha256, template_values;
  // A row of program --each that took, on purpose (--reassign), a number the
  // record gave another radio of its fleet.
  bool reassigned = false;
  // Its link in the chain of records (journal/chain.h): the hash of the record
  // before it, its own over that and its content, and the schema version whose
  // columns the hash covers; given when the record is added.
  std::string chain_previous, chain_sha256;
  int chain_version = 0;
};

// The item codes as before_items keeps them, a blank between two, and back.
std::string before_items_text(const std::vector<std::string>& codes);
std::vector<std::string> before_item_codes(const std::string& text);

// Which records history lists: all of them when every member is empty.
struct history_filter {
  std::string since;  // a UTC date or time; records from it on
  std::optional<int64_t> serial;
  std::optional<int> ident;
  std::string port;  // the port's name or its device's path
};

// A radio's number on its network: its own individual number in a fleet.
struct fleet_ident {
  int prefix = 0, fleet = 0;  // the fleet's number prefix and fleet number
  int ident = 0;              // the own individual number
  bool operator==(const fleet_ident&) const = default;
};

// A radio last programmed from a template: the newest programming run on it that
// ended ok (without its image), and the newest run on it of any kind that ended
// ok, whose image is what the radio holds as far as the record knows (the same
// run when none followed).
struct template_radio {
  run_record programmed;
  run_record last;
};

// The UTC time now as records keep it.
std::string utc_now();

// Gives a record about to be added its time (now), user and host.
void stamp(run_record& r);

// Whether text is a day or time of the calendar that since takes: "2026-12-25",
// "2026-12-25T14", "2026-12-25T14:20" or "2026-12-25T14:20:05", with or without a
// final "Z" (2027-13-45 is none).
bool is_since(const std::string& text);

}  // namespace journal
