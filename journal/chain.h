// The chain of a store's records, which shows when one was changed or removed.
//
// Each record holds the SHA-256 of the record before it on the same store
// (chain_previous; 64 zeros for the first) and its own (chain_sha256): of that
// link followed by a canonical encoding of its content, the columns of the
// column table (journal/record_columns.h) but its id and its link, in the order
// of the table, each as its name, '=', its value and a line feed, a text or a
// byte string as its length in decimal, ':' and its bytes, a number in decimal, a
// flag as 0 or 1; then each failed item the same way after a line
// "failed_item". Only the columns of the schema version the record was chained
// under (chain_version) are encoded, so that a column added later leaves the
// hashes of the records before it as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "journal/record.h"
#include "journal/store.h"

namespace journal {

// The link before a store's first record.
extern const char chain_start[];

// The hash that r's link and content give.
std::string chain_hash(const run_record& r);

// Links r to the record whose hash is previous, under the current schema.
void link_record(run_record& r, const std::string& previous);

// Links the records that have none yet (chain_version 0: those that a migration
// brought), oldest first, each to the one before it; keep(r, error) stores r's
// link. False with why in error.
bool link_unlinked(store& s, const std::function<bool(const run_record&, std::string&)>& keep,
                   std::string& error);

// The first fault of a chain: the record that was changed, or the first one of
// those removed (by its id, which no record holds any more).
struct chain_fault {
  enum class kind { changed, removed } what;
  int64_t id;
};

struct chain_check {
  int64_t records = 0;  // the records walked
  std::optional<chain_fault> fault;
};

// Walks the store's records oldest first: what the chain shows, or none with the
// reason in error when the store cannot be read.
std::optional<chain_check> check_chain(store& s, std::string& error);

}  // namespace journal
