// The columns of the service record's tables, one row each: its name, the record
// member its value is bound from and read into (which gives its type), the
// value the records before it get, and the schema version that added it. Each
// store's tables, their INSERT and SELECT, the migrations that add columns and
// the chain's encoding of a record are all made from these rows, so that a
// column is added in one place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "journal/record.h"

namespace journal {

// Where a column's value lives in a record of type R.
template <class R>
using member_of =
    std::variant<std::string R::*, int R::*, int64_t R::*, bool R::*, std::vector<uint8_t> R::*>;

// How a column is written and read.
enum class column_use {
  stored,  // bound by every INSERT, read by every SELECT
  given,   // given by the database (the id, the key): read, never bound
  found,   // bound, but read only when one record is found (the image)
  chain,   // the record's link in the chain: bound and read, but not part of what it hashes
};

template <class R>
struct column {
  const char* name;
  member_of<R> member;
  const char* before = nullptr;  // the DEFAULT of a column added later, for the rows before it
  int since = 1;                 // the schema version that added it
  column_use use = column_use::stored;
};

// The columns of runs, in the order of the table, and of failed_items besides its
// run (the id of the record it belongs to).
std::span<const column<run_record>> run_columns();
std::span<const column<failed_item>> failed_item_columns();

// The schema version this program makes.
int schema_version();

}  // namespace journal
