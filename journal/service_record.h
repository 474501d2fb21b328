// The service record: one row for every read and programming run, in an SQLite
// database, so that "what was programmed into this radio, when, and did it check
// out" has an answer later.
//
// The database is $XDG_DATA_HOME/radioprog/service.db (~/.local/share/radioprog/
// when XDG_DATA_HOME is not set) unless the settings name another. Its folder
// must be the user's alone: this user's, writable by no one else (not a shared
// sticky one), reached through folders no other user could change and through no
// other user's link (os/path_walk.h); a folder made for it is 0700. So the -wal
// and -shm files that SQLite makes by name beside it are the user's too; they are
// looked at again once open. The database is made 0600, opened without following
// symbolic links (the file and its -wal and -shm alike), kept in WAL mode so that the runs of
// several ports add their rows at once, each waiting at most busy_timeout_ms for
// another. Its schema carries a version (SQLite's user_version) and is migrated
// forward on open; a database from a newer program is refused, never changed.
//
// A record that cannot be added (the database stays locked past the timeout, or
// cannot be opened) waits in a spool beside it: a database of the same kind,
// made and opened the same way in the same folder, whose records the next run
// that adds its own, or history, moves into the database.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace journal {

constexpr int busy_timeout_ms = 5000;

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
  int access_level = 0;        // 0 low, 1 high
  std::string data_file;       // the data file's name; empty when none
  std::vector<uint8_t> image;  // the data file image sent or read
  std::string image_sha256;    // of image, in hex
  int items = 0;  // the items exchanged, as the run's table counts them
  int read = 0, changed = 0, unchanged = 0, skipped = 0, failed = 0;  // of them
  std::vector<failed_item> failures;
  std::string verify;   // "passed", "failed", or empty when it did not run
  std::string outcome;  // how the run ended: text_of(run_end), as kept
  // Whether manufacturer and serial were read from the radio in the run; a
  // programming run that reads no unit identity (item 43) does not know them.
  bool identity_read = true;
};

// Which records history lists: all of them when every member is empty.
struct history_filter {
  std::string since;  // a UTC date or time; records from it on
  std::optional<int64_t> serial;
  std::optional<int> ident;
  std::string port;  // the port's name or its device's path
};

// The path of the database when the settings name none.
std::string default_path();

// The spool beside the database at path: path with "-spool" added.
std::string spool_path(const std::string& path);

// The UTC time now as records keep it.
std::string utc_now();

// Gives a record about to be added its time (now), user and host.
void stamp(run_record& r);

// Whether text is a day or time of the calendar that since takes: "2026-12-25",
// "2026-12-25T14", "2026-12-25T14:20" or "2026-12-25T14:20:05", with or without a
// final "Z" (2027-13-45 is none).
bool is_since(const std::string& text);

class service_record {
 public:
  // Opens the database at path, making it and its folder when missing and
  // migrating its schema: null with the reason in error when it cannot.
  static std::unique_ptr<service_record> open(const std::string& path, std::string& error);
  ~service_record();
  service_record(const service_record&) = delete;
  service_record& operator=(const service_record&) = delete;

  // Adds the record whole or not at all and gives it its id: false with the
  // reason in error.
  bool add(run_record& r, std::string& error);
  // The records the filter takes, newest first, without their images; none with
  // the reason in error when the database cannot be read.
  std::optional<std::vector<run_record>> history(const history_filter& f, std::string& error);
  // The record with its image; none when there is no such record (error empty)
  // or it cannot be read (error says why).
  std::optional<run_record> find(int64_t id, std::string& error);
  // Moves every record of this database (a spool) into `to`, oldest first, each
  // whole (its id given anew) and gone from here once it is there: the number
  // moved, or -1 with the reason in error, the records not moved left here.
  int move_into(service_record& to, std::string& error);

 private:
  explicit service_record(sqlite3* db) : db_(db) {}
  // Opens the database name in the folder at dir, whose path without links real
  // leads to it.
  static std::unique_ptr<service_record> open_in(int dir, const std::string& real,
                                                 const std::string& name, std::string& error);
  sqlite3* db_;
};

// Moves the records waiting in the spool beside the database at path into db
// (service_record::move_into): the number moved, 0 when there is no spool, or -1
// with the reason in error.
int add_spooled(service_record& db, const std::string& path, std::string& error);

}  // namespace journal
