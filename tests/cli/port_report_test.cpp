// The reports of a port's child, as records in a pipe: whatever the reads of the
// pipe give at a time, the reports come out whole and as they went in.
#include "cli/port_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace port_report_tests {

using cli::port_report;

const std::vector<port_report> reports = {
    cli::progress_report{3, 149},
    cli::message_report{"item 2: could not be read"},
    cli::message_report{""},
    cli::port_outcome{0,
                      149,
                      1,
                      2,
                      13,
                      true,
                      {{cli::item_note::failed, "2"},
                       {cli::item_note::differs, "86.01", "1 200", std::nullopt, {1, 2179}, {}},
                       {cli::item_note::not_read_back, "10.03", "", "SC", {}, {0, 0, 12}}},
                      4},
    cli::port_outcome{},
    unit_identity{5, 2, 65543},
};

// Every report, the records split after each byte and after none.
TEST(PortReport, ReportsComeOutAsTheyWentInWhereverTheReadsEnd) {
  std::string records;
  for (const port_report& r : reports) records += cli::report_record(r);
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, records.size()}) {
    cli::report_stream stream;
    std::vector<port_report> got;
    for (std::size_t at = 0; at < records.size(); at += piece) {
      stream.add(records.data() + at, std::min(piece, records.size() - at));
      while (const std::optional<port_report> r = stream.next()) got.push_back(*r);
    }
    EXPECT_EQ(got, reports) << "pieces of " << piece;
  }
}

// A record of no report kind, or whose values do not make its kind's report, is
// passed over; the reports around it come through.
TEST(PortReport, ARecordThatHoldsNoReportIsPassedOver) {
  const std::string progress = cli::report_record(cli::progress_report{1, 2});
  std::string unknown = progress, short_values = progress, bad_note;
  unknown[0] = 9;
  short_values[1] = 4;  // a length of 4: the total is missing
  short_values.erase(short_values.size() - 4);
  bad_note = cli::report_record(
      cli::port_outcome{0, 0, 0, 0, 0, false, {{cli::item_note::failed, "2"}}, 0});
  const std::size_t kind_at = 1 + 4 + 6 * sizeof(int) + 1 + 4;  // the note's kind
  bad_note[kind_at] = 99;
  cli::report_stream stream;
  for (const std::string& r : {unknown, short_values, bad_note, progress})
    stream.add(r.data(), r.size());
  EXPECT_EQ(stream.next(), std::optional<port_report>(cli::progress_report{1, 2}));
  EXPECT_EQ(stream.next(), std::nullopt);
}

}  // namespace port_report_tests
