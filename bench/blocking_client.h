// The floor of a run: the least a program can spend on the same traffic. A
// minimal client that sends the same command lines one byte at a time, awaits
// each echo with a blocking read and, after the carriage return, reads (blocking)
// up to the radio's prompt. Nothing is checked or converted.
#pragma once

#include <string>
#include <vector>

namespace bench {

// The command lines of radiosim's command log ("LINE -> REPLY"), in order.
std::vector<std::string> command_lines(const std::string& log);

// Sends every line with its carriage return on the device: the wall time in
// seconds, or a negative value when the device failed.
double blocking_client(const std::string& device, const std::vector<std::string>& lines);

}  // namespace bench
