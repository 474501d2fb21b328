#include "files/datafile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "data/default_data.h"
#include "data/records.h"
#include "kit/cp437.h"
#include "kit/status.h"
#include "os/atomic_file.h"
#include "os/io.h"

namespace {

constexpr std::size_t key_size = 30;
constexpr std::size_t header_size = 4 + key_size;
constexpr std::string_view key_text = "Trunked Radio Data File";
constexpr std::array<char, key_size> key_string = [] {
  std::array<char, key_size> k{};
  for (std::size_t i = 0; i < key_text.size(); ++i) k[i] = key_text[i];
  return k;
}();

// The records in file order.
struct file_part {
  record_id record;
  std::size_t offset;
  std::size_t size() const { return record_size(record); }
};
constexpr std::size_t unit_at = header_size;
constexpr std::size_t fleet_at = unit_at + unit_size;
constexpr std::size_t netwk_at = fleet_at + fleet_size;
constexpr std::size_t unit2_at = netwk_at + netwk_size;
constexpr std::size_t netwk2_at = unit2_at + unit2_size;
static_assert(netwk2_at + netwk2_size == data_file_size);

constexpr file_part unit_part{REC_UNIT, unit_at};
constexpr file_part fleet_part{REC_FLEET, fleet_at};
constexpr file_part netwk_part{REC_NETWK, netwk_at};
constexpr file_part unit2_part{REC_UNIT2, unit2_at};
constexpr file_part netwk2_part{REC_NETWK2, netwk2_at};
constexpr file_part parts[] = {unit_part, fleet_part, netwk_part, unit2_part, netwk2_part};

// Loads a whole record from the image into its radio copy when the image holds it.
bool load_part(data_set& set, std::span<const uint8_t> bytes, const file_part& p) {
  if (bytes.size() < p.offset + p.size()) return false;
  std::memcpy(set.copy_of(p.record, copy::radio), bytes.data() + p.offset, p.size());
  return true;
}

// Copies the loaded records of one load variant into the screen copies; false
// for a code that names no variant.
bool take_over(data_set& set, int code, bool has_unit2) {
  if (code < load_network_code || code > load_all_records) return false;
  if (code == load_all_records) {
    set.take_radio_copy(REC_UNIT);
    if (has_unit2) {
      set.take_radio_copy(REC_UNIT2);
    } else {
      // An older file has no unit2: its range words come from the fleet read.
      constexpr std::pair<std::size_t, std::size_t> ranges[] = {
          {unit2_field::lowest_indiv, fleet_field::lowest_indiv},
          {unit2_field::highest_indiv, fleet_field::highest_indiv},
          {unit2_field::lowest_group, fleet_field::lowest_group},
          {unit2_field::highest_group, fleet_field::highest_group},
      };
      for (const auto& [to, from] : ranges)
        put_i16(&set.unit2[0][to], get_i16(&set.fleet[1][from]));
    }
  }
  if (code >= load_fleet_code) set.take_radio_copy(REC_FLEET);
  set.take_radio_copy(REC_NETWK);
  set.take_radio_copy(REC_NETWK2);
  return true;
}

// Shows the first of the texts that fits on the status line, else the last one,
// and waits for a key. The texts name the file and the cause as room allows.
void tell(std::initializer_list<std::string> texts) {
  const std::string* shown = nullptr;
  for (const std::string& t : texts) {
    shown = &t;
    if (t.size() <= static_cast<std::size_t>(status_width)) break;
  }
  info(1, "%s", shown->c_str());
}

// A file name (UTF-8, as the file system keeps it) as the screen shows it.
std::string shown(const std::string& path) { return kit::utf8_to_cp437(path); }

std::string read_error_text(const std::string& path) {
  return "Error whilst reading  '" + shown(path) + "', try again";
}

}  // namespace

std::array<uint8_t, data_file_size> build_data_file(const data_set& set, copy which) {
  std::array<uint8_t, data_file_size> image{};
  for (int i = 0; i < 2; ++i) {
    image[2 * i] = static_cast<uint8_t>(sw_version[i]);
    image[2 * i + 1] = static_cast<uint8_t>(sw_version[i] >> 8);
  }
  std::memcpy(image.data() + 4, key_string.data(), key_size);
  for (const file_part& p : parts)
    std::memcpy(image.data() + p.offset, set.copy_of(p.record, which), p.size());
  return image;
}

file_contents parse_data_file(data_set& set, std::span<const uint8_t> bytes) {
  file_contents c{};
  c.check = file_check::short_file;
  if (bytes.size() < sizeof c.version) return c;
  c.has_version = true;
  for (int i = 0; i < 2; ++i)
    c.version[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  if (bytes.size() < header_size) return c;
  c.other_version = c.version[0] != sw_version[0] || c.version[1] != sw_version[1];
  // The key text, up to its first zero byte, must be part of the system's key.
  const auto* key = reinterpret_cast<const char*>(bytes.data() + 4);
  if (key_text.find(std::string_view(key, strnlen(key, key_size))) == std::string_view::npos) {
    c.check = file_check::not_radio_data;
    return c;
  }
  if (bytes.size() < unit2_at) return c;
  for (const file_part* p : {&unit_part, &fleet_part, &netwk_part}) load_part(set, bytes, *p);
  c.has_unit2 = load_part(set, bytes, unit2_part);
  c.has_netwk2 = load_part(set, bytes, netwk2_part);
  c.check = file_check::loaded;
  return c;
}

bool file_write(const data_set& set, const std::string& path) {
  info(0, "Writing data to disk, please wait");
  const auto image = build_data_file(set);
  const os::write_outcome saved = os::write_file_atomic(path, image);
  if (saved.at == os::write_outcome::not_opened) {
    const std::string text = "Can't open " + shown(path);
    tell({text + ": " + saved.cause, text});
    return false;
  }
  if (!saved) {
    const std::string text = "Error whilst writing to disk, try again";
    tell({text + " (" + shown(path) + ": " + saved.cause + ")", text + " (" + saved.cause + ")",
          text});
    return false;
  }
  return true;
}

load_outcome load_data_file(data_set& set, const std::string& path, int code) {
  std::string cause;
  const int fd = os::open_regular(path, cause);
  if (fd < 0) {
    load_outcome out;
    out.at = load_outcome::not_opened;
    out.cause = cause;
    return out;
  }
  load_outcome out = load_data_from(set, fd, code);
  close(fd);
  return out;
}

load_outcome load_data_from(data_set& set, int fd, int code) {
  load_outcome out;
  std::array<uint8_t, data_file_size> buf;
  const ssize_t n = os::read_up_to(fd, buf);
  const int err = errno;
  if (n < 0) {
    out.at = load_outcome::not_read;
    out.cause = std::strerror(err);
    return out;
  }
  return load_data_image(set, {buf.data(), static_cast<std::size_t>(n)}, code);
}

load_outcome load_data_image(data_set& set, std::span<const uint8_t> bytes, int code) {
  load_outcome out;
  if (!set_default_data(set, 1, copy::radio)) {
    out.at = load_outcome::not_read;
    return out;
  }
  out.contents = parse_data_file(set, bytes);
  const file_contents& c = out.contents;
  if (c.check == file_check::not_radio_data)
    out.at = load_outcome::not_radio_data;
  else if (c.check != file_check::loaded || !take_over(set, code, c.has_unit2))
    out.at = load_outcome::not_whole;
  return out;
}

bool file_read(data_set& set, const std::string& path, int code) {
  info(0, "Reading file from disk,  please wait");
  const load_outcome got = load_data_file(set, path, code);
  if (got.at == load_outcome::not_opened) {
    const std::string text = "Can't open  '" + shown(path) + "' , try again";
    tell({text + " (" + got.cause + ")", text});
    return false;
  }
  if (got.at == load_outcome::not_read) {
    const std::string text = read_error_text(path);
    tell({got.cause.empty() ? text : text + " (" + got.cause + ")", text});
    return false;
  }
  if (got.contents.other_version)
    info(1, "Current software version incompatible with software used to create file data");
  if (got.at == load_outcome::not_radio_data) {
    info(1, "The chosen file doesn't contain radio data, access denied");
    return false;
  }
  if (got.at == load_outcome::not_whole) {
    tell({read_error_text(path)});
    return false;
  }
  return true;
}
