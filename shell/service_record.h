// The service record of the runs on radios (journal/service_record.h) as the
// screen program and the command line keep it: where the settings put it, and a
// record made from what a run returned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/data_set.h"
#include "journal/service_record.h"
#include "journal/store.h"
#include "radio/frame.h"
#include "radio/items.h"
#include "shell/settings.h"

// The database the settings name ([journal] path, relative to the folder of
// their file, or the default place); empty when the record is off.
std::string journal_path(const Settings& settings);

// Where the settings keep the record: in the PostgreSQL database of [journal]
// url when it is set, else in the database of journal_path; its spool beside
// that path either way. An empty path when the record is off.
journal::store_place journal_place(const Settings& settings);

// What a record of a run says besides what the run returned.
struct run_facts {
  journal::run_kind kind;
  std::string port, device;  // the port's name and its device
  std::string data_file;     // the file read into or programmed; empty when none
  int access_level;          // 0 low, 1 high
  int radio_type;            // as the radio reported it; 0 when it did not
  int software_version;      // as the radio reported it at the start; 0 when it did not
  journal::run_end outcome;  // how it ended
  std::string verify;        // "passed", "failed", or empty when it did not run
};

// The record of a run: the facts, and the radio's manufacturer and serial
// number as the run read them (its unit identity item, radio/identity.h), its own
// individual number as the run left it, the data image given (sent or read) and
// its SHA-256, and the items counted as the run's table counts them
// (radio/tally.h), each failed one by its code; a programming run that the
// whole-set check stopped has the items that fail the check as its failed items.
// A programming run's record keeps what the radio held before it
// (radio/held_before.h) as its before-image and the items that image holds.
journal::run_record record_of(const run_facts& facts, const run_outcome& run,
                              const std::vector<uint8_t>& image);

// What became of a run's record.
struct record_kept {
  std::string why;    // why it is not in the database; empty when it is (or the record is off)
  std::string spool;  // the spool it waits in instead (journal/service_record.h); empty when none
};

// Adds the record, stamped with the time, user and host, to the store of the
// settings, and then the records that waited in its spool; a record that cannot
// be added (the store cannot be opened, its server cannot be reached) waits in
// the spool.
record_kept keep_record(const Settings& settings, journal::run_record r);

// Keeps the record of the screen program's run of menu code radio_read_code or
// radio_program_code that link.last holds: a read with the radio copy as read and
// its image, a programming run with the screen copy sent and what its read-back
// found. A record that waits in the spool, or cannot be kept at all, is said in a
// message; the run stays as it ended. A programming run names
// the data file the data set was last saved to or loaded from whole (data.file).
void record_screen_run(const Settings& settings, int code, const radio_link& link,
                       int16_t access_level, const DataSet& data);
