// The summary radiosim writes at the end of a run (--summary): a JSON object with
// these members under these names.
#pragma once

#include <string>

struct TrafficSummary {
  long bytes_received = 0;
  long bytes_sent = 0;
  long commands = 0;      // the command lines the dialogue answered
  double elapsed_ms = 0;  // from the first byte received to the last byte sent
  int baud = 0;
  double lower_bound_ms = 0;  // the least time the line itself takes for these bytes
};

// The summary as the JSON text of its file, and back: false when the text holds
// no whole summary.
std::string summary_json(const TrafficSummary& summary);
bool parse_summary(const std::string& text, TrafficSummary& summary);
