// The CSV reader: tables as spreadsheets save them, and each fault refused with
// its line; and the writer, whose lines it reads back.
#include "files/csv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace csv_tests {

using fields = std::vector<std::string>;

TEST(Csv, ReadsTablesAsSpreadsheetsSaveThem) {
  const struct {
    const char* what;
    std::string text;
    fields header;
    std::vector<std::pair<int, fields>> rows;
  } cases[] = {
      {"plain", "port,2\ncom1,346\n", {"port", "2"}, {{2, {"com1", "346"}}}},
      {"a byte-order mark and CR LF", "\xEF\xBB\xBFport,2\r\ncom1,346\r\n", {"port", "2"},
       {{2, {"com1", "346"}}}},
      {"blanks around fields", " port ,\t2\ncom1 , 346 \n", {"port", "2"}, {{2, {"com1", "346"}}}},
      {"empty cells and no last line end", "port,2,serial\ncom1,,\ncom2,347,", {"port", "2", "serial"},
       {{2, {"com1", "", ""}}, {3, {"com2", "347", ""}}}},
      {"quotes keep commas, doubled quotes and inner blanks",
       "port,10.01\n\"/dev/a,b\" , \" SC \"\"351\"\"\"\n", {"port", "10.01"},
       {{2, {"/dev/a,b", " SC \"351\""}}}},
      {"blank lines left out, rows keep their lines", "\n  \nport\n\ncom1\n \t\ncom2\n",
       {"port"}, {{5, {"com1"}}, {7, {"com2"}}}},
      {"a quote inside an unquoted field is a character", "port,name\ncom1,a\"b\n",
       {"port", "name"}, {{2, {"com1", "a\"b"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    csv_fault fault;
    const std::optional<csv_table> t = read_csv(c.text, fault);
    ASSERT_TRUE(t) << fault.line << ": " << fault.reason;
    EXPECT_EQ(t->header, c.header);
    ASSERT_EQ(t->rows.size(), c.rows.size());
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(t->rows[r].line, c.rows[r].first);
      EXPECT_EQ(t->rows[r].fields, c.rows[r].second);
    }
  }
}

TEST(Csv, RefusesEachFaultWithItsLine) {
  const struct {
    std::string text;
    int line;
    const char* reason;
  } cases[] = {
      {"", 1, "no header: the file is empty"},
      {"\n\n", 1, "no header: the file is empty"},
      {"\nport,2\n\n", 2, "a header and no rows after it"},
      {"port,2,2\ncom1,1,2\n", 1, "column 3 has the name of column 2, 2"},
      {"port, ,2\ncom1,1,2\n", 1, "column 2 has no name"},
      {"port,2\ncom1,346\n\"com2,347\n", 3,
       "the quote that opens field 1 is not closed on its line"},
      {"port,2\ncom1,\"346\"7\n", 2, "text after the closing quote of field 2"},
      {"port,2\ncom1,346\ncom2\n", 3, "1 fields where the header has 2"},
      {"port,2\ncom1,346,\n", 2, "3 fields where the header has 2"},
      {std::string("port,2\n/dev/a\0b,346\n", 20), 2, "holds a NUL character"},
      {"port,2\ncom1,3\x1b[2J\n", 2, "holds a control character"},
      {"port,2\rcom1,346\r", 1, "holds a control character"},
      {"port;2\ncom1;346\n", 1,
       "one column, with ';' in it: the columns are separated by commas (save the file as CSV "
       "with a comma as the separator)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    csv_fault fault;
    EXPECT_FALSE(read_csv(c.text, fault));
    EXPECT_EQ(fault.line, c.line);
    EXPECT_EQ(fault.reason, c.reason);
  }
}


// Written lines are RFC 4180's, and the reader takes back every field written as
// it was, those the writer must quote among them.
TEST(Csv, WritesLinesTheReaderTakesBack) {
  const fields written = {
      "plain", "", "a,b", "say \"hi\"", " lead", "trail\t", "in side", ";", "\"", "ü", "'=1+2"};
  EXPECT_EQ(csv_line(written),
            "plain,,\"a,b\",\"say \"\"hi\"\"\",\" lead\",\"trail\t\",in side,;,\"\"\"\",ü,'=1+2\r\n");
  const fields header = {"one", "two", "three", "four", "five", "six",
                                           "seven", "eight", "nine", "ten", "eleven"};
  csv_fault fault;
  const std::optional<csv_table> back = read_csv(csv_line(header) + csv_line(written), fault);
  ASSERT_TRUE(back) << fault.reason;
  EXPECT_EQ(back->header, header);
  ASSERT_EQ(back->rows.size(), 1u);
  EXPECT_EQ(back->rows[0].fields, written);
  // A line break stays in its quoted field; one field alone, empty, is no blank line.
  EXPECT_EQ(csv_line({"two\r\nlines", "x"}), "\"two\r\nlines\",x\r\n");
  EXPECT_EQ(csv_line({""}), "\"\"\r\n");
  const std::optional<csv_table> empty = read_csv("only\r\n" + csv_line({""}), fault);
  ASSERT_TRUE(empty) << fault.reason;
  EXPECT_EQ(empty->rows[0].fields, fields{""});
}

}  // namespace csv_tests
