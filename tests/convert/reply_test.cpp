// Reply parsing and value text.
#include "convert/reply.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

constexpr int32_t int32_max = 2147483647;
constexpr int32_t int32_min = -int32_max - 1;

struct parsed {
  int16_t result;
  std::vector<int32_t> values;  // before the end marker
};

// Parses into a list of the given capacity whose neighbours are guards, and
// checks that the list ends with the marker and nothing beyond it was written.
parsed parse(std::string_view reply, std::size_t capacity) {
  constexpr int32_t guard = 0x5A5A5A5A;
  std::vector<int32_t> area(capacity + 2, guard);
  const std::span<int32_t> list(area.data() + 1, capacity);
  parsed p{conv_ascii_radio_data(reply, list), {}};
  EXPECT_EQ(area.front(), guard);
  EXPECT_EQ(area.back(), guard);
  std::size_t n = 0;
  while (n < capacity && list[n] != end_marker) p.values.push_back(list[n++]);
  EXPECT_LT(n, capacity) << "no end marker";
  return p;
}

TEST(Reply, ParsesTheNumbersOfAReply) {
  struct row {
    std::string_view reply;
    std::size_t capacity;
    parsed expected;
  };
  const row rows[] = {
      // the numbers, and what ends them
      {"12 34\r\n>", reply_capacity, {1, {12, 34}}},
      {"\r\n7\r\n>", reply_capacity, {1, {7}}},
      {"5 \r\n>", reply_capacity, {1, {5}}},  // a space with no number after it
      {"1  2\r\n>", reply_capacity, {1, {1, 2}}},
      {"1,2\r\n>", reply_capacity, {1, {1}}},
      {"3 x 4", reply_capacity, {1, {3}}},
      {"8 9\0 10"sv, reply_capacity, {1, {8, 9}}},  // a NUL ends the text
      // no value at all: never read as 0
      {">", reply_capacity, {0, {}}},
      {"", reply_capacity, {0, {}}},
      {"\r\n\r\n>", reply_capacity, {0, {}}},
      {"\x93q\x05#>", reply_capacity, {0, {}}},  // noise ending in the prompt
      {"\0" "1\r\n>"sv, reply_capacity, {0, {}}},   // a NUL first
      {"\r\n\0" "1\r\n>"sv, reply_capacity, {0, {}}},
      // signs
      {"-1\r\n>", reply_capacity, {1, {-1}}},
      {"+6 -0", reply_capacity, {1, {6, 0}}},
      {"+-5", reply_capacity, {0, {}}},
      {"7 -", reply_capacity, {1, {7}}},
      {"-99999999999", reply_capacity, {1, {int32_min}}},  // saturates, stays as read
      // the largest value
      {"65535 65535\r\n>", reply_capacity, {1, {65535, 65535}}},
      {"65536\r\n>", reply_capacity, {0, {}}},
      {"1 65536", reply_capacity, {0, {}}},
      {"99999999999\r\n>", reply_capacity, {0, {}}},  // saturates to the 32-bit maximum
      // the capacity of the list
      {"1 2 3 4 5 6\r\n>", reply_capacity, {1, {1, 2, 3, 4, 5, 6}}},
      {"1 2 3 4 5 6 7\r\n>", reply_capacity, {0, {}}},
      {"1 2 3 4 5 6 \r\n>", reply_capacity, {1, {1, 2, 3, 4, 5, 6}}},  // no seventh
      {"11 3 7\r\n>", type_reply_capacity, {1, {11, 3, 7}}},
      {"11 3 7 1\r\n>", type_reply_capacity, {0, {}}},
      {"4", 1, {0, {}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << '"' << std::string(r.reply) << "\" in " << r.capacity);
    const parsed p = parse(r.reply, r.capacity);
    EXPECT_EQ(p.result, r.expected.result);
    EXPECT_EQ(p.values, r.expected.values);
  }
}

TEST(Reply, WritesValueText) {
  struct row {
    std::vector<int32_t> values;
    int16_t result;
    const char* text;
  };
  const row rows[] = {
      {{3, 12, 65535}, 1, "3 12 65535"},
      {{-1}, 1, "-1"},
      {{0}, 1, "0"},
      {{65535, 65535, 65535}, 1, "65535 65535 65535"},  // the longest a conversion sends
      {{int32_min}, 1, "-2147483648"},
      {{}, 0, ""},
      {{65535, 65535, 655350}, 0, ""},  // 18 characters
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, ""},
  };
  for (const row& r : rows) {
    char text[command_buffer_size];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(conv_int_to_ascii(text, r.values), r.result) << r.text;
    EXPECT_STREQ(text, r.text);
    // Nothing beyond the value text's room is touched.
    for (std::size_t k = value_text_length + 1; k < sizeof text; ++k) EXPECT_EQ(text[k], 'x');
  }
}

TEST(Reply, ValueTextReadsBackAsItsValues) {
  const std::vector<int32_t> values = {0, -32768, 65535};
  char text[value_text_length + 1];
  ASSERT_EQ(conv_int_to_ascii(text, values), 1);
  EXPECT_EQ(parse(std::string(text) + "\r\n>", reply_capacity).values, values);
}

}  // namespace
