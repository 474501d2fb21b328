// The data file parser on any bytes: it takes exactly the whole records the image
// holds (unit, fleet and netwk together or nothing; unit2 and netwk2 each when
// whole), leaves the radio copies alone otherwise, and a file it loads saves back
// to the same bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "data/default_data.h"
#include "data/records.h"
#include "files/datafile.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The records in file order.
constexpr record_id file_order[] = {REC_UNIT, REC_FLEET, REC_NETWK, REC_UNIT2, REC_NETWK2};
constexpr std::size_t header_size = 34;
constexpr std::size_t old_size = 1503;  // a file that ends after netwk
constexpr std::size_t unit2_end = 1583;

// The radio copies as one image in file order, header left zero.
std::array<uint8_t, data_file_size> radio_image(const data_set& set) {
  std::array<uint8_t, data_file_size> image{};
  std::size_t at = header_size;
  for (const record_id r : file_order) {
    std::memcpy(image.data() + at, set.copy_of(r, copy::radio), record_size(r));
    at += record_size(r);
  }
  return image;
}

bool key_accepted(std::span<const uint8_t> bytes) {
  constexpr std::string_view key = "Trunked Radio Data File";
  const auto* text = reinterpret_cast<const char*>(bytes.data() + 4);
  return key.find(std::string_view(text, strnlen(text, 30))) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  data_set set;
  set_default_data(set, 1, copy::screen);
  set_default_data(set, 1, copy::radio);
  const auto before = radio_image(set);

  const file_contents c = parse_data_file(set, bytes);

  const bool header = size >= header_size;
  FUZZ_CHECK(c.has_version == (size >= 4));
  if (!header || !key_accepted(bytes)) {
    FUZZ_CHECK(c.check == (header ? file_check::not_radio_data : file_check::short_file));
  } else {
    FUZZ_CHECK(c.check == (size >= old_size ? file_check::loaded : file_check::short_file));
  }
  if (c.check != file_check::loaded) {
    FUZZ_CHECK(radio_image(set) == before);  // nothing taken from a refused file
    return 0;
  }
  FUZZ_CHECK(c.has_unit2 == (size >= unit2_end));
  FUZZ_CHECK(c.has_netwk2 == (size >= data_file_size));

  // Every byte the file holds is in the radio copies, every other is the default.
  const auto loaded = radio_image(set);
  const std::size_t whole = c.has_netwk2 ? data_file_size : c.has_unit2 ? unit2_end : old_size;
  FUZZ_CHECK(std::equal(loaded.begin() + header_size, loaded.begin() + whole, data + header_size));
  FUZZ_CHECK(std::equal(loaded.begin() + whole, loaded.end(), before.begin() + whole));

  // Taken over whole and saved again, the records give back the file's bytes; a
  // file of this program's version and key comes back byte for byte.
  for (const record_id r : file_order) set.take_radio_copy(r);
  const auto saved = build_data_file(set);
  FUZZ_CHECK(std::equal(saved.begin() + header_size, saved.begin() + whole, data + header_size));
  const auto key_bytes = reinterpret_cast<const uint8_t*>("Trunked Radio Data File");
  uint8_t own_header[header_size] = {2, 0, 7, 0};
  std::memcpy(own_header + 4, key_bytes, 23);
  if (whole == data_file_size && std::equal(own_header, own_header + header_size, data))
    FUZZ_CHECK(std::equal(saved.begin(), saved.end(), data));
  return 0;
}
