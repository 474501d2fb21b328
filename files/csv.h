// A table in CSV, as spreadsheets save it, read from its text, and written.
//
// Fields are separated by commas; a field in double quotes may hold commas and
// doubled quotes, and ends on its line. The blanks (spaces and tabs) around a
// field are no part of it, a UTF-8 byte-order mark before the first line is
// skipped, lines may end in CR LF, and blank lines are left out. The first line
// that is not blank is the header: it names every column, each once. Every
// other line is a row with as many fields as the header.
//
// A text that breaks any of this is refused with the first fault and its line
// (from 1): a control character (a NUL too), a quote left open, text after a
// closing quote, a column without a name or named twice, a row of another width,
// no row at all. A header that is one column with ';' in it is refused with a
// hint that commas separate the columns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct csv_row {
  int line;  // where the row is in the text, from 1
  std::vector<std::string> fields;
};

struct csv_table {
  int header_line;
  std::vector<std::string> header;
  std::vector<csv_row> rows;  // at least one
};

struct csv_fault {
  int line = 0;
  std::string reason;  // one line, without control characters
};

// The table text holds; none, with fault set, when it is refused.
std::optional<csv_table> read_csv(std::string_view text, csv_fault& fault);

// One line of a table in CSV (RFC 4180), ended with CR LF: the fields separated
// by commas, each in double quotes, its quotes doubled, when it holds a comma, a
// quote or a line break or begins or ends with a blank (which read_csv would
// take off); so read_csv reads back the fields of the lines written, any but
// those with a line break.
std::string csv_line(const std::vector<std::string>& fields);
