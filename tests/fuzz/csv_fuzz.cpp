// The CSV reader on any bytes. Properties checked on every input:
// - a table has a header of distinct, named columns, at least one row, each as
//   wide as the header, on lines after the header's, rising, within the text;
// - no field holds a control character;
// - reading the table written back as CSV (every field quoted) gives it again;
// - a refusal places its fault on a line of the text and says it in one line
//   without control characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/csv.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool has_control(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7F;
  });
}

std::string quoted(const std::string& field) {
  std::string out = "\"";
  for (char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string written(const csv_table& t) {
  std::string text;
  const auto line = [&text](const std::vector<std::string>& fields) {
    for (std::size_t c = 0; c < fields.size(); ++c) text += (c ? "," : "") + quoted(fields[c]);
    text += "\r\n";
  };
  line(t.header);
  for (const csv_row& row : t.rows) line(row.fields);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  csv_fault fault;
  const std::optional<csv_table> table = read_csv(text, fault);
  if (!table) {
    FUZZ_CHECK(fault.line >= 1 && fault.line <= lines);
    FUZZ_CHECK(!fault.reason.empty() && !has_control(fault.reason));
    return 0;
  }
  FUZZ_CHECK(!table->header.empty() && !table->rows.empty());
  for (std::size_t c = 0; c < table->header.size(); ++c) {
    FUZZ_CHECK(!table->header[c].empty());
    FUZZ_CHECK(std::count(table->header.begin(), table->header.end(), table->header[c]) == 1);
  }
  int last = table->header_line;
  for (const csv_row& row : table->rows) {
    FUZZ_CHECK(row.line > last && row.line <= lines);
    FUZZ_CHECK(row.fields.size() == table->header.size());
    for (const std::string& f : row.fields) FUZZ_CHECK(!has_control(f));
    last = row.line;
  }
  csv_fault again_fault;
  const std::optional<csv_table> again = read_csv(written(*table), again_fault);
  FUZZ_CHECK(again && again->header == table->header && again->rows.size() == table->rows.size());
  for (std::size_t r = 0; r < again->rows.size(); ++r)
    FUZZ_CHECK(again->rows[r].fields == table->rows[r].fields);
  return 0;
}
