// The service record's embedded store: one row for every read and programming
// run, in an SQLite database, so that "what was programmed into this radio,
// when, and did it check out" has an answer later.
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
// forward on open (each migration also noted in its table migrations); a
// database from a newer program is refused, never changed.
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
#include <utility>
#include <vector>

#include "journal/record.h"
#include "journal/store.h"

struct sqlite3;

namespace journal {

constexpr int busy_timeout_ms = 5000;

// The path of the database when the settings name none.
std::string default_path();

// The spool beside the database at path: path with "-spool" added.
std::string spool_path(const std::string& path);

class service_record : public store {
 public:
  // Opens the database at path, making it and its folder when missing and
  // migrating its schema: null with the reason in error when it cannot.
  static std::unique_ptr<service_record> open(const std::string& path, std::string& error);
  ~service_record() override;
  service_record(const service_record&) = delete;
  service_record& operator=(const service_record&) = delete;

  bool add(run_record& r, std::string& error) override;
  std::string place() const override { return path_; }

  // Moves every record of this database (a spool) into `to`, oldest first, each
  // whole (its id and link given anew) and gone from here once it is there: the
  // number moved, or -1 with the reason in error, the records not moved left here.
  int move_into(store& to, std::string& error);

 protected:
  const dialect& speaks() const override;
  std::optional<std::vector<run_record>> select(const selection& s,
                                                std::string& error) override;

 private:
  service_record(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
  // Opens the database name in the folder at dir, whose path without links real
  // leads to it.
  static std::unique_ptr<service_record> open_in(int dir, const std::string& real,
                                                 const std::string& name, const std::string& path,
                                                 std::string& error);
  sqlite3* db_;
  std::string path_;
};

}  // namespace journal
