// Who else holds a radio's number: the radios of its fleet that the service
// record gives the same own individual number, so that a read or a fleet's
// programming can say when two radios would be one on the network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/records.h"
#include "journal/record.h"
#include "journal/store.h"
#include "shell/settings.h"

// The number a copy of the data set gives its radio: the fleet's number prefix
// and fleet number, and the own individual number.
journal::fleet_ident fleet_ident_of(const data_set& set, copy which);

// The newest run on a radio other than serial that the record says holds n;
// none when no other radio does. error says why when the record cannot be read.
std::optional<journal::run_record> other_holder(journal::store& db, const journal::fleet_ident& n,
                                                int64_t serial, std::string& error);

// "individual number 346 of fleet 200/2001": n as messages name it.
std::string number_text(const journal::fleet_ident& n);

// The day of a record's time: "2027-01-04".
std::string day_of(const journal::run_record& r);

// After a read: the newest run on another radio that the record of the settings
// says holds n; none when none does, or the record is off or cannot be read (a
// read says nothing of that: its own record has said it).
std::optional<journal::run_record> recorded_holder(const Settings& settings,
                                                   const journal::fleet_ident& n, int64_t serial);
