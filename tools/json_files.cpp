// radiosim's JSON files, the memory and the traffic summary: the one file of
// radiosim that includes the JSON library, which is slow to compile.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "os/atomic_file.h"
#include "os/io.h"
#include "tools/radio_memory.h"
#include "tools/traffic_summary.h"

namespace {

using nlohmann::json;

bool is_int32(const json& v) {
  return v.is_number_integer() && v >= std::numeric_limits<int32_t>::min() &&
         v <= std::numeric_limits<int32_t>::max();
}

// The fault in a parsed file, or an empty text when it is a memory.
std::string fault_of(const json& doc) {
  if (!doc.is_object()) return "not a JSON object";
  for (const char* key : {"software_version", "radio_type"})
    if (!doc.contains(key) || !is_int32(doc[key]))
      return std::string(key) + " must be a whole number";
  if (!doc.contains("items") || !doc["items"].is_object()) return "items must be an object";
  for (const auto& [item, values] : doc["items"].items()) {
    if (item.empty() || item.size() > 7)
      return "item code \"" + item + "\" must have 1 to 7 characters";
    if (item == "93" || item == "94")
      return "item " + item + " is given by radio_type or software_version";
    if (!values.is_array() || values.empty())
      return "item " + item + " must hold a list of numbers";
    for (const json& v : values)
      if (!is_int32(v)) return "item " + item + " must hold whole numbers";
  }
  return "";
}

}  // namespace

std::vector<int32_t>* RadioMemory::find(const std::string& item) {
  auto it = items.find(item);
  return it == items.end() ? nullptr : &it->second;
}

bool parse_memory(const std::string& text, RadioMemory& memory, std::string& fault) {
  const json doc = json::parse(text, nullptr, false);
  fault = doc.is_discarded() ? "not valid JSON" : fault_of(doc);
  if (!fault.empty()) return false;
  memory.software_version = doc["software_version"].get<int32_t>();
  memory.radio_type = doc["radio_type"].get<int32_t>();
  memory.items.clear();
  for (const auto& [item, values] : doc["items"].items())
    memory.items[item] = values.get<std::vector<int32_t>>();
  return true;
}

std::string memory_text(const RadioMemory& memory) {
  const json doc = {{"software_version", memory.software_version},
                    {"radio_type", memory.radio_type},
                    {"items", memory.items}};
  return doc.dump(2) + "\n";
}

bool load_memory(const std::string& path, RadioMemory& memory, std::string& error) {
  std::string reason;
  const int fd = os::open_regular(path, reason);
  std::string text;
  char chunk[65536];
  ssize_t got = fd < 0 ? -1 : 0;
  while (fd >= 0 && (got = os::read_some(fd, chunk, sizeof chunk)) > 0)
    text.append(chunk, static_cast<std::size_t>(got));
  if (fd >= 0 && got < 0) reason = std::strerror(errno);
  if (fd >= 0) close(fd);
  if (got < 0) {
    error = path + ": cannot be read: " + reason;
    return false;
  }
  std::string fault;
  if (!parse_memory(text, memory, fault)) {
    error = path + ": " + fault;
    return false;
  }
  return true;
}

bool save_memory(const std::string& path, const RadioMemory& memory, std::string& error) {
  const std::string text = memory_text(memory);
  const auto outcome = os::write_file_atomic(
      path, {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
  if (!outcome) error = path + ": " + outcome.cause;
  return bool(outcome);
}

std::string summary_json(const TrafficSummary& s) {
  const json summary = {
      {"bytes_received", s.bytes_received},
      {"bytes_sent", s.bytes_sent},
      {"commands", s.commands},
      {"elapsed_ms", s.elapsed_ms},
      {"baud", s.baud},
      {"lower_bound_ms", s.lower_bound_ms},
  };
  return summary.dump(2) + "\n";
}

bool parse_summary(const std::string& text, TrafficSummary& s) {
  const json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return false;
  try {
    s = {doc.at("bytes_received").get<long>(),
         doc.at("bytes_sent").get<long>(),
         doc.at("commands").get<long>(),
         doc.at("elapsed_ms").get<double>(),
         doc.at("baud").get<int>(),
         doc.at("lower_bound_ms").get<double>()};
  } catch (const json::exception&) {
    return false;
  }
  return true;
}
