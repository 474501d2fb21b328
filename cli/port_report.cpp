#include "cli/port_report.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "convert/reply.h"

namespace cli {

namespace {

// A record: its kind (the report's index in port_report), the length of its
// values, and the values.
constexpr std::size_t head_size = sizeof(uint8_t) + sizeof(uint32_t);

// The values of a record, written in order.
class record_writer {
 public:
  template <typename T>
  void put(T v) requires std::is_arithmetic_v<T> {
    bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void put(const std::string& text) {
    put(static_cast<uint32_t>(text.size()));
    bytes_ += text;
  }
  void put(const std::optional<std::string>& text) {
    put(text.has_value());
    if (text) put(*text);
  }
  void put(const std::vector<int32_t>& values) {
    put(static_cast<uint32_t>(values.size()));
    for (const int32_t v : values) put(v);
  }
  void put(const item_note& n) {
    put(static_cast<int32_t>(n.what));
    put(n.code);
    put(n.sent_shown);
    put(n.read_back_shown);
    put(n.sent);
    put(n.read_back);
  }
  void put(const progress_report& p) {
    put(p.done);
    put(p.total);
  }
  void put(const message_report& m) { put(m.text); }
  void put(const port_outcome& o) {
    for (const int v : {o.status, o.items, o.warnings, o.failed, o.radio_type, o.line}) put(v);
    put(o.incomplete);
    put(static_cast<uint32_t>(o.notes.size()));
    for (const item_note& n : o.notes) put(n);
  }
  void put(const unit_identity& id) {
    put(id.manufacturer);
    put(id.model);
    put(id.serial);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The values of a record, read in the order they were written; once one is
// missing, ok() is false.
class record_reader {
 public:
  explicit record_reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool whole() const { return ok_ && bytes_.empty(); }

  template <typename T>
  void get(T& v) requires std::is_arithmetic_v<T> {
    if (!take(sizeof v)) return;
    std::memcpy(&v, bytes_.data() - sizeof v, sizeof v);
  }
  void get(std::string& text) {
    uint32_t size = 0;
    get(size);
    if (!take(size)) return;
    text.assign(bytes_.data() - size, size);
  }
  void get(std::optional<std::string>& text) {
    bool has = false;
    get(has);
    if (has) get(text.emplace());
  }
  void get(std::vector<int32_t>& values) {
    uint32_t count = 0;
    get(count);
    if (count > reply_capacity) ok_ = false;
    values.resize(ok_ ? count : 0);
    for (int32_t& v : values) get(v);
  }
  void get(item_note& n) {
    int32_t what = -1;
    get(what);
    if (what < item_note::failed || what > item_note::not_read_back) ok_ = false;
    n.what = static_cast<item_note::kind>(what);
    get(n.code);
    get(n.sent_shown);
    get(n.read_back_shown);
    get(n.sent);
    get(n.read_back);
  }
  void get(progress_report& p) {
    get(p.done);
    get(p.total);
  }
  void get(message_report& m) { get(m.text); }
  void get(port_outcome& o) {
    for (int* v : {&o.status, &o.items, &o.warnings, &o.failed, &o.radio_type, &o.line}) get(*v);
    get(o.incomplete);
    uint32_t notes = 0;
    get(notes);
    while (ok_ && notes-- > 0) get(o.notes.emplace_back());
  }
  void get(unit_identity& id) {
    get(id.manufacturer);
    get(id.model);
    get(id.serial);
  }

 private:
  bool take(std::size_t n) {
    ok_ = ok_ && n <= bytes_.size();
    if (ok_) bytes_.remove_prefix(n);
    return ok_;
  }
  std::string_view bytes_;
  bool ok_ = true;
};

// The report of kind k in a record's values; none when they do not make one.
template <std::size_t K = 0>
std::optional<port_report> report_of(std::size_t kind, std::string_view values) {
  if constexpr (K < std::variant_size_v<port_report>) {
    if (kind != K) return report_of<K + 1>(kind, values);
    std::variant_alternative_t<K, port_report> report{};
    record_reader reader(values);
    reader.get(report);
    if (!reader.whole()) return std::nullopt;
    return report;
  } else {
    return std::nullopt;
  }
}

}  // namespace

std::string report_record(const port_report& report) {
  record_writer values;
  std::visit([&values](const auto& r) { values.put(r); }, report);
  record_writer head;
  head.put(static_cast<uint8_t>(report.index()));
  head.put(static_cast<uint32_t>(values.bytes().size()));
  return head.bytes() + values.bytes();
}

void report_stream::add(const char* bytes, std::size_t size) { pending_.append(bytes, size); }

std::optional<port_report> report_stream::next() {
  while (pending_.size() >= head_size) {
    uint8_t kind = 0;
    uint32_t size = 0;
    record_reader head(pending_);
    head.get(kind);
    head.get(size);
    if (pending_.size() - head_size < size) return std::nullopt;
    const std::optional<port_report> report =
        report_of(kind, std::string_view(pending_).substr(head_size, size));
    pending_.erase(0, head_size + size);
    if (report) return report;
  }
  return std::nullopt;
}

}  // namespace cli
