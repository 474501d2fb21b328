#include "cli/data_set.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

#include "cli/outcome.h"
#include "data/default_data.h"
#include "data/records.h"
#include "files/datafile.h"
#include "os/atomic_file.h"
#include "os/io.h"
#include "os/path_walk.h"

namespace cli {

namespace {

constexpr std::size_t bytes_per_line = 64;

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool load_data_set(data_set& set, const std::string& path) {
  if (!set_default_data(set, 1, copy::screen)) return false;
  const bool standard_input = is_standard_stream(path);
  const load_outcome got = standard_input ? load_data_from(set, 0, load_all_records)
                                          : load_data_file(set, path, load_all_records);
  const char* file = standard_input ? "standard input" : path.c_str();
  switch (got.at) {
    case load_outcome::loaded: break;
    case load_outcome::not_opened: complain("cannot open %s: %s", file, got.cause.c_str()); break;
    case load_outcome::not_read:
      complain("cannot read %s%s%s", file, got.cause.empty() ? "" : ": ", got.cause.c_str());
      break;
    case load_outcome::not_radio_data: complain("%s is not a radio data file", file); break;
    case load_outcome::not_whole:
      complain("%s is cut short: it holds no whole data set", file);
      break;
  }
  if (got.at == load_outcome::loaded && got.contents.other_version)
    complain("warning: %s was written by version %s, this is %s", file,
             version_text(got.contents.version).c_str(), version_text(sw_version).c_str());
  return got.at == load_outcome::loaded;
}

std::optional<std::string> read_text_input(const std::string& path, std::size_t mib) {
  const bool standard_input = is_standard_stream(path);
  const char* name = standard_input ? "standard input" : path.c_str();
  std::string reason;
  const int fd = standard_input ? STDIN_FILENO : os::open_to_read(path, reason);
  if (fd < 0) {
    complain("cannot open %s: %s", name, reason.c_str());
    return std::nullopt;
  }
  const std::size_t limit = mib << 20;
  std::string text;
  char chunk[65536];
  ssize_t got = 0;
  while (text.size() <= limit && (got = os::read_some(fd, chunk, sizeof chunk)) > 0)
    text.append(chunk, static_cast<std::size_t>(got));
  const int read_error = text.size() <= limit && got < 0 ? errno : 0;
  if (!standard_input) ::close(fd);
  if (read_error) {
    complain("cannot read %s: %s", name, std::strerror(read_error));
    return std::nullopt;
  }
  if (text.size() > limit) {
    complain("%s holds more than %zu MiB, more than this command reads", name, mib);
    return std::nullopt;
  }
  return text;
}

bool write_to_standard_output(std::span<const uint8_t> image, std::string& error) {
  if (isatty(STDOUT_FILENO)) {
    error = "standard output is a terminal; send the data file to a file or a pipe";
    return false;
  }
  if (os::write_all(STDOUT_FILENO, image)) return true;
  error = std::string("cannot write the data file on standard output: ") + std::strerror(errno);
  return false;
}

bool save_data_set(const data_set& set, const std::string& path) {
  const auto image = build_data_file(set);
  if (is_standard_stream(path)) {
    std::string error;
    if (write_to_standard_output(image, error)) return true;
    complain("%s", error.c_str());
    return false;
  }
  if (const os::write_outcome written = os::write_file_atomic(path, image); !written) {
    complain("cannot write %s: %s", path.c_str(), written.cause.c_str());
    return false;
  }
  return true;
}

std::vector<std::string> image_lines(const data_set& set) {
  const auto image = build_data_file(set);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < image.size(); at += bytes_per_line) {
    std::string line;
    for (std::size_t k = at; k < image.size() && k < at + bytes_per_line; ++k) {
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02x", image[k]);
      line += pair;
    }
    lines.push_back(line);
  }
  return lines;
}

std::optional<std::vector<uint8_t>> image_of_lines(const std::vector<std::string>& lines) {
  std::vector<uint8_t> bytes;
  for (const std::string& line : lines) {
    if (line.size() % 2 != 0) return std::nullopt;
    for (std::size_t k = 0; k < line.size(); k += 2) {
      const int hi = hex_digit(line[k]), lo = hex_digit(line[k + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
  }
  return bytes;
}

}  // namespace cli
