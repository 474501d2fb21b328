#include "tools/dialogue.h"

#include <charconv>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t longest_line = 255;
constexpr std::size_t noise_length = 24;

Answer prompt() { return {"\r\n>"}; }
Answer error(const std::string& code) { return {"\r\n{" + code + "}\r\n>"}; }

// Bytes of any value except the prompt, the same on every run.
Answer noise() {
  static uint32_t seed = 12345;
  Answer a;
  while (a.bytes.size() < noise_length) {
    seed = seed * 1103515245u + 12345u;
    const auto b = static_cast<char>(seed >> 16);
    if (b != '>') a.bytes.push_back(b);
  }
  return a;
}

std::string value_text(const std::vector<int32_t>& values) {
  std::string text;
  for (int32_t v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

// The numbers of a change command, separated by single spaces; false when the
// text holds anything else.
bool parse_values(const std::string& text, std::vector<int32_t>& values) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    int32_t v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc{}) return false;
    values.push_back(v);
    p = next;
    if (p < end && *p++ != ' ') return false;
  }
  return !values.empty();
}

bool is_login(const std::string& line) { return line.find_first_not_of('9') == std::string::npos; }

}  // namespace

Answer Dialogue::receive(uint8_t byte) {
  ++received_;
  const bool silent = faults_.silent_after >= 0 && commands_ >= faults_.silent_after;
  Answer a;
  if (!silent && !faults_.dropped_echo.count(received_))
    a.bytes.push_back(static_cast<char>(faults_.wrong_echo.count(received_) ? byte + 1 : byte));
  if (byte != '\r') {
    if (line_.size() < longest_line) line_.push_back(static_cast<char>(byte));
    return a;
  }
  ++commands_;
  if (silent) {
    log(line_, {}, "silent");
  } else {
    const Answer reply = answer(line_);
    if (reply.line_error >= 0) a.line_error = reply.line_error + 1;
    a.bytes += reply.bytes;
    log(line_, reply, reply.line_error >= 0 ? "line error" : nullptr);
  }
  line_.clear();
  return a;
}

Answer Dialogue::answer(const std::string& line) {
  const std::string read_before = std::exchange(last_read_, "");
  if (is_login(line)) return faults_.garbage.count("login") ? noise() : prompt();
  const std::string body = line.substr(0, line.size() - 1);
  if (line.back() == 'd') return read(body);
  if (line.back() == 'c') return change(read_before, body);
  return error("E01");
}

Answer Dialogue::read(const std::string& item) {
  if (auto e = faults_.read_errors.find(item); e != faults_.read_errors.end())
    return error(e->second);
  std::vector<int32_t> values;
  if (item == "94")
    values = {memory_.software_version};
  else if (item == "93")
    values = {memory_.radio_type};
  else if (const auto* held = memory_.find(item))
    values = *held;
  else
    return error("E22");
  last_read_ = item;
  if (faults_.garbage.count(item)) return noise();
  Answer a{"\r\n" + value_text(values) + "\r\n>"};
  if (faults_.nul_replies.count(item)) a.bytes.insert(0, 1, '\0');
  if (faults_.line_errors.count(item)) a.line_error = static_cast<long>(a.bytes.size()) - 4;
  return a;
}

Answer Dialogue::change(const std::string& target, const std::string& text) {
  std::vector<int32_t> values;
  if (target.empty() || !parse_values(text, values)) return error("E01");
  if (auto e = faults_.change_errors.find(target); e != faults_.change_errors.end())
    return error(e->second);
  if (faults_.ignored_changes.count(target)) return prompt();
  if (target == "94")
    memory_.software_version = values[0];
  else if (target == "93")
    memory_.radio_type = values[0];
  else
    *memory_.find(target) = values;
  changed_ = true;
  return prompt();
}

void Dialogue::log(const std::string& line, const Answer& answer, const char* note) const {
  if (!log_) return;
  std::string shown;
  for (char c : answer.bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') continue;
    if (u >= 0x20 && u < 0x7F) {
      shown.push_back(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      shown += hex;
    }
  }
  std::fprintf(log_, "%s -> %s%s%s\n", line.c_str(), shown.c_str(), note ? " " : "",
               note ? note : "");
  std::fflush(log_);
}
