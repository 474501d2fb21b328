// Fuzz target of the reply parser and the value text: any bytes a radio may send.
//
// Properties checked on every input, each a trap when broken:
// - the parser reads only the input and writes only the list it is given (the
//   sanitizers see the rest: the input and each list are exact heap blocks);
// - a parse gives 1 with one to capacity - 1 values, each at most 65535 and
//   followed by the end marker, or 0 with the end marker in the first element;
// - the two capacities agree: a reply that fits the small list parses alike in the
//   large one, and a reply of more values fails only in the small one;
// - the value text of the parsed values is at most 17 characters and parses back
//   to the same values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "convert/reply.h"

namespace {

void require(bool ok) {
  if (!ok) __builtin_trap();
}

struct parse_result {
  int16_t result;
  std::vector<int32_t> values;
};

parse_result parse(std::string_view text, std::size_t capacity) {
  const auto list = std::make_unique<int32_t[]>(capacity);
  const int16_t result = conv_ascii_radio_data(text, {list.get(), capacity});
  parse_result r{result, {}};
  if (result == 0) {
    require(list[0] == end_marker);
    return r;
  }
  require(result == 1);
  std::size_t n = 0;
  while (n < capacity && list[n] != end_marker) {
    require(list[n] <= 65535);
    r.values.push_back(list[n++]);
  }
  require(n >= 1 && n < capacity);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A heap block of exactly the input, so a read past it is caught.
  const auto copy = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size > 0) std::memcpy(copy.get(), data, size);
  const std::string_view text(copy.get(), size);

  const parse_result large = parse(text, reply_capacity);
  const parse_result small = parse(text, type_reply_capacity);
  if (small.result == 1) require(large.result == 1 && large.values == small.values);
  if (large.result == 1) require(small.result == (large.values.size() < type_reply_capacity));
  if (large.result == 0) return 0;

  char value_text[value_text_length + 1];
  if (conv_int_to_ascii(value_text, large.values) == 1) {
    const std::size_t length = std::strlen(value_text);
    require(length <= value_text_length);
    const parse_result back = parse({value_text, length}, reply_capacity);
    require(back.result == 1 && back.values == large.values);
  }
  return 0;
}
