#include "journal/chain.h"

#include <span>
#include <type_traits>
#include <variant>
#include <vector>

#include "journal/record_columns.h"
#include "journal/sha256.h"

namespace journal {

namespace {

// The records read from a store at once while its chain is walked.
constexpr int chain_page = 256;

template <class T>
void encode(const T& v, std::string& out) {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<uint8_t>>) {
    out += std::to_string(v.size()) + ":";
    out.append(v.begin(), v.end());
  } else {
    out += std::to_string(static_cast<int64_t>(v));
  }
}

template <class R>
void encode_columns(std::span<const column<R>> columns, const R& r, int version, std::string& out) {
  for (const column<R>& c : columns) {
    if (c.use == column_use::given || c.use == column_use::chain || c.since > version) continue;
    out += std::string(c.name) + "=";
    std::visit([&](auto m) { encode(r.*m, out); }, c.member);
    out += '\n';
  }
}

}  // namespace

const char chain_start[] = "0000000000000000000000000000000000000000000000000000000000000000";

std::string chain_hash(const run_record& r) {
  std::string content = r.chain_previous;
  encode_columns(run_columns(), r, r.chain_version, content);
  for (const failed_item& item : r.failures) {
    content += "failed_item\n";
    encode_columns(failed_item_columns(), item, r.chain_version, content);
  }
  return sha256_hex({reinterpret_cast<const uint8_t*>(content.data()), content.size()});
}

void link_record(run_record& r, const std::string& previous) {
  r.chain_previous = previous;
  r.chain_version = schema_version();
  r.chain_sha256 = chain_hash(r);
}

namespace {

// Calls each(r) for the store's records, oldest first, until it returns false;
// false with why in error when the store cannot be read.
template <class F>
bool walk(store& s, F each, std::string& error) {
  for (int64_t after = 0;;) {
    const std::optional<std::vector<run_record>> page = s.records_after(after, chain_page, error);
    if (!page) return false;
    for (const run_record& r : *page) {
      if (!each(r)) return true;
      after = r.id;
    }
    if (page->size() < static_cast<std::size_t>(chain_page)) return true;
  }
}

}  // namespace

bool link_unlinked(store& s, const std::function<bool(const run_record&, std::string&)>& keep,
                   std::string& error) {
  std::string previous = chain_start;
  bool kept = true;
  const bool read = walk(
      s,
      [&](run_record r) {
        if (r.chain_version == 0) {
          link_record(r, previous);
          kept = keep(r, error);
        }
        previous = r.chain_sha256;
        return kept;
      },
      error);
  return read && kept;
}

std::optional<chain_check> check_chain(store& s, std::string& error) {
  chain_check check;
  std::string previous = chain_start;
  int64_t previous_id = 0;
  const bool read = walk(
      s,
      [&](const run_record& r) {
        ++check.records;
        if (chain_hash(r) != r.chain_sha256)
          check.fault = {chain_fault::kind::changed, r.id};
        else if (r.chain_previous != previous)
          // A gap in the ids is the records removed; without one, the record
          // before was replaced, its link and all.
          check.fault = r.id > previous_id + 1
                            ? chain_fault{chain_fault::kind::removed, previous_id + 1}
                            : chain_fault{chain_fault::kind::changed, previous_id};
        previous = r.chain_sha256;
        previous_id = r.id;
        return !check.fault;
      },
      error);
  if (!read) return std::nullopt;
  return check;
}

}  // namespace journal
