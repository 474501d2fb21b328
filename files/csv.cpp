#include "files/csv.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_control(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7F;
}

std::string_view without_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The fields of one line (its end taken off); none, with why, when the line
// breaks the quoting.
std::optional<std::vector<std::string>> fields_of(std::string_view line, std::string& why) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && is_blank(line[at])) ++at;
    std::string field;
    if (at < line.size() && line[at] == '"') {
      for (++at;; ++at) {
        if (at == line.size()) {
          why = "the quote that opens field " + std::to_string(fields.size() + 1) +
                " is not closed on its line";
          return std::nullopt;
        }
        if (line[at] != '"') {
          field += line[at];
        } else if (at + 1 < line.size() && line[at + 1] == '"') {
          field += '"';
          ++at;
        } else {
          break;
        }
      }
      ++at;
      while (at < line.size() && is_blank(line[at])) ++at;
      if (at < line.size() && line[at] != ',') {
        why = "text after the closing quote of field " + std::to_string(fields.size() + 1);
        return std::nullopt;
      }
    } else {
      const std::size_t end = std::min(line.find(',', at), line.size());
      field = without_blanks(line.substr(at, end - at));
      at = end;
    }
    fields.push_back(field);
    if (at == line.size()) return fields;
    ++at;  // the comma
  }
}

// A fault of the header's names: empty when it names every column, each once.
std::string header_fault(const std::vector<std::string>& header) {
  if (header.size() == 1 && header[0].find(';') != std::string::npos)
    return "one column, with ';' in it: the columns are separated by commas (save the file "
           "as CSV with a comma as the separator)";
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (header[c].empty()) return "column " + std::to_string(c + 1) + " has no name";
    for (std::size_t d = 0; d < c; ++d)
      if (header[d] == header[c])
        return "column " + std::to_string(c + 1) + " has the name of column " +
               std::to_string(d + 1) + ", " + header[c];
  }
  return {};
}

}  // namespace

std::optional<csv_table> read_csv(std::string_view text, csv_fault& fault) {
  if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  csv_table table;
  int header_line = 0;  // 0 until the header is read
  int line_number = 0;
  const auto refuse = [&](std::string why) {
    fault = {line_number, std::move(why)};
    return std::nullopt;
  };
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    for (char c : line)
      if (is_control(c))
        return refuse(c == '\0' ? "holds a NUL character" : "holds a control character");
    if (without_blanks(line).empty()) continue;
    std::string why;
    std::optional<std::vector<std::string>> fields = fields_of(line, why);
    if (!fields) return refuse(why);
    if (header_line == 0) {
      table.header = std::move(*fields);
      header_line = table.header_line = line_number;
      if (const std::string bad = header_fault(table.header); !bad.empty()) return refuse(bad);
      continue;
    }
    if (fields->size() != table.header.size())
      return refuse(std::to_string(fields->size()) + " fields where the header has " +
                    std::to_string(table.header.size()));
    table.rows.push_back({line_number, std::move(*fields)});
  }
  if (header_line == 0) {
    line_number = 1;
    return refuse("no header: the file is empty");
  }
  line_number = header_line;
  if (table.rows.empty()) return refuse("a header and no rows after it");
  return table;
}

std::string csv_line(const std::vector<std::string>& fields) {
  std::string line;
  for (const std::string& f : fields) {
    if (&f != fields.data()) line += ',';
    // A line of one empty field would be a blank line, which is left out.
    const bool quoted = f.find_first_of(",\"\r\n") != std::string::npos ||
                        (!f.empty() && (is_blank(f.front()) || is_blank(f.back()))) ||
                        (f.empty() && fields.size() == 1);
    if (!quoted) {
      line += f;
      continue;
    }
    line += '"';
    for (char c : f) line += c == '"' ? "\"\"" : std::string(1, c);
    line += '"';
  }
  return line + "\r\n";
}
