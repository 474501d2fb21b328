// The JSON form of a data set, as show --json writes it and import reads it:
//
//   { "format": 1,
//     "pages": [ { "title": "...", "items": [ {"name": "...", "item": "...",
//                                               "values": ["...", ...]}, ... ] }, ... ],
//     "image": [ "<64 bytes of the data file in hex>", ... ] }
//
// json_form.cpp is the one file of cli/ that includes the JSON library, which is
// slow to compile.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/drift.h"
#include "cli/radio_job.h"
#include "journal/service_record.h"
#include "pages/listing.h"

namespace cli {

// Prints the pages and the image lines of a data set (cli/data_set.h image_lines)
// on standard output: one page object per page and one line per item, so that a
// change of one value is a change of one line.
void print_json_form(const std::vector<listed_page>& pages, const std::vector<std::string>& image);

// Prints the differences between the data files a and b (pages/listing.h) on
// standard output: the two names, then one difference on each line, with its
// page, name, item code and the values in each file.
void print_json_differences(const std::string& a, const std::string& b,
                            const std::vector<item_difference>& found);

// A run on a port (a fleet's row) as the summary of read and program gives it.
struct run_row {
  const radio_port& port;
  const port_outcome& outcome;
  const char* result;  // ok, incomplete, failed or stopped
};

// Prints the summary of the runs on to as JSON, built from their outcomes: an
// object with "ports", each with port, device, line (the CSV line, for a row of
// a fleet only), radio_type (null when the radio
// did not report it), items, warnings, failed, result, status and "notes", the
// items counted in failed and warnings in run order, each with item, name (null
// for an item without one) and outcome: failed, not_held, value_left_out,
// refused (a change the radio refused), or
// differs and not_read_back, which add the values sent and read back as the page
// shows them (sent, read_back; null where it cannot) and as numbers
// (sent_values, read_back_values).
void print_json_runs(std::FILE* to, const std::vector<run_row>& rows);

// Prints the runs of the service record on standard output as history --json
// gives them: an array of one object per run, newest first as given.
void print_json_history(const std::vector<journal::run_record>& records);

// A row's own values as the record keeps them: a JSON object of the cells by
// their columns, in the row's order ("" for none); and read back, none when the
// text is no such object.
std::string json_of_cells(const row_cells& cells);
std::optional<row_cells> cells_of_json(const std::string& text);

// Prints what fleet found on standard output: the template's name and SHA-256,
// then an object for each radio with serial (null for a row of the CSV that
// names none), status, run and time (null for one never programmed),
// older_template (its run's template had another SHA-256), line (of the CSV,
// for one never programmed) and differences, each with page, name, item
// code and the values of the radio and of the template.
void print_json_fleet(const std::string& name, const std::string& sha256,
                      const std::vector<fleet_radio>& fleet);

// A JSON form as read: the items as they stand, in the order given.
struct json_form {
  int format = 0;  // 0 when the JSON gives none
  std::vector<listed_page> pages;
  std::optional<std::vector<std::string>> image;  // none when the JSON gives none
};

// Reads a JSON form from text; on failure fault says what is wrong with it. A
// form of another format than json_format (cli/data_set.h) is read no further
// than its format.
bool parse_json_form(const std::string& text, json_form& form, std::string& fault);

}  // namespace cli
