// Random values in the forms a technician may type into the pages, written into
// the screen copy of a data set item by item: presets as in-fleet numbers, as prefix, fleet and
// number and in MPT 1327 form; group addresses as numbers and in MPT 1327 form;
// the ranges 88 to 99 and 89 to 100 as pairs; every other value from a pool that
// the pre-programming check then sifts. The fleet's numbering width stays as the
// data set has it, as the fleet page's rules keep it.
#pragma once

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "convert/checks.h"
#include "convert/ident.h"
#include "convert/item_fields.h"
#include "convert/item_table.h"
#include "convert/item_texts.h"
#include "convert/numbering.h"
#include "convert/radio_types.h"
#include "convert/reply.h"
#include "data/records.h"
#include "files/datafile.h"
#include "pages/whole_set.h"

namespace test {

class item_forms {
 public:
  item_forms(data_set& set, unsigned seed) : set_(set), rng_(seed) {}

  // Writes a random form of the item's values (for 88 and 89 also the other end of
  // the range) into the screen copy of the data set; false for an item a page
  // never sets.
  bool write(const item_ref& of) {
    const item_ref item = of.in(set_);
    const std::string code = item.row->code;
    if (code == "43" || code == "93" || code == "95" || code == "12" || code == "22") return false;
    if (code == "10") return preset(item), true;
    if (code == "3") return group_address(item), true;
    if (code == "88" || code == "99")
      return range(find_item(set_, "88"), find_item(set_, "99"), false), true;
    if (code == "89" || code == "100")
      return range(find_item(set_, "89"), find_item(set_, "100"), true), true;
    for (const item_value& v : item.row->values) any_value(item, v);
    return true;
  }

  int pick(std::initializer_list<int> values) {
    return *(values.begin() + between(0, static_cast<int>(values.size()) - 1));
  }
  // lo to hi; lo when the range is empty (a fleet or network left without one).
  int between(int lo, int hi) {
    return hi < lo ? lo : std::uniform_int_distribution<int>(lo, hi)(rng_);
  }
  std::mt19937& rng() { return rng_; }
  // The data set the forms are written into.
  data_set& set() { return set_; }

 private:
  static void put(const item_ref& item, const char* name, int v) {
    put_i16(item.screen(name), static_cast<int16_t>(v));
  }
  static void put_text(const item_ref& item, const char* name, const char* text, std::size_t size) {
    std::memset(item.screen(name), 0, size);
    std::strncpy(reinterpret_cast<char*>(item.screen(name)), text, size - 1);
  }

  int prefix() const { return fleet_word(set_, fleet_field::number_prefix); }
  int indiv_number() {
    return between(fleet_word(set_, fleet_field::lowest_indiv),
                   fleet_word(set_, fleet_field::highest_indiv));
  }
  int group_number() {
    return between(fleet_word(set_, fleet_field::lowest_group),
                   fleet_word(set_, fleet_field::highest_group));
  }
  bool has_groups() const {
    return conv_to_base_ident(fleet_word(set_, fleet_field::group_number)) != 0;
  }
  int own_ident() {
    if (has_groups() && between(0, 1))
      return *group_number_to_ident(static_cast<int16_t>(group_number()),
                                    fleet_word(set_, fleet_field::group_number));
    return *indiv_number_to_ident(static_cast<int16_t>(indiv_number()),
                                  fleet_word(set_, fleet_field::fleet_number));
  }

  void preset(const item_ref& item) {
    put_text(item, "call_type", single_digit_call_type[between(0, 2)], 4);
    for (const char* name : {"prefix", "fleet", "number", "mpt_prefix", "mpt_ident"})
      put(item, name, 0);
    using namespace numbering;
    switch (between(0, 4)) {
      case 0: break;  // empty
      case 1:
        put(item, "number", has_groups() && between(0, 1) ? group_number() : indiv_number());
        break;
      case 2:  // the own prefix and fleet written out, or another fleet
        put(item, "prefix", between(0, 1) ? prefix() : between(number_prefix.lo, number_prefix.hi));
        put(item, "fleet",
            pick({fleet_word(set_, fleet_field::fleet_number),
                  fleet_word(set_, fleet_field::group_number),
                  between(fleet_number.lo, fleet_number.hi)}));
        put(item, "number",
            pick({between(indiv_two.lo, indiv_two.hi), between(indiv_three.lo, indiv_three.hi),
                  between(group_two.lo, group_two.hi), between(group_three.lo, group_three.hi)}));
        break;
      default:  // MPT 1327 form, often of the own fleet
        put(item, "mpt_prefix", between(0, 1) ? prefix() - prefix_offset : between(0, 127));
        put(item, "mpt_ident",
            pick({own_ident(), between(mobile_ident.lo, mobile_ident.hi),
                  between(pstn_ident.lo, pstn_ident.hi),
                  between(service_ident.lo, service_ident.hi)}));
    }
  }

  void group_address(const item_ref& item) {
    for (const char* name : {"number", "mpt_prefix", "mpt_ident"}) put(item, name, 0);
    using namespace numbering;
    switch (between(0, 2)) {
      case 0: break;  // none
      case 1: put(item, "number", group_number()); break;
      default:
        put(item, "mpt_prefix", between(0, 1) ? prefix() - prefix_offset : between(0, 127));
        put(item, "mpt_ident",
            between(0, 1) && has_groups()
                ? *group_number_to_ident(static_cast<int16_t>(group_number()),
                                         fleet_word(set_, fleet_field::group_number))
                : between(mobile_ident.lo, mobile_ident.hi));
    }
  }

  void range(const item_ref& lowest, const item_ref& highest, bool groups) {
    if (groups && !has_groups()) return put(lowest, "value", 0), put(highest, "value", 0);
    const int lo = groups ? fleet_word(set_, fleet_field::lowest_group)
                          : fleet_word(set_, fleet_field::lowest_indiv);
    const int hi = groups ? fleet_word(set_, fleet_field::highest_group)
                          : fleet_word(set_, fleet_field::highest_indiv);
    int a = 0, b = 0;
    if (between(0, 3) != 0) {
      a = between(lo, hi);
      b = between(a, hi);
    }
    put(lowest, "value", a);
    put(highest, "value", b);
  }

  void any_value(const item_ref& item, const item_value& v) {
    uint8_t* at = value_address(set_, v, item.entry, copy::screen);
    const std::string code = item.row->code;
    if (v.type == VT_TEXT) return text(item, v.name);
    if (v.type == VT_YESNO) return put_i16(at, static_cast<int16_t>(between(0, 1)));
    if (v.type == VT_DOUBLE) return real(item, at);
    const int lowest = network_word(set_, netwk_field::lowest_channel);
    const int highest = network_word(set_, netwk_field::highest_channel);
    if (code == "25") return put_i16(at, static_cast<int16_t>(pick({0, between(lowest, highest)})));
    const int now = get_i16(at);
    if (code == "1" || code == "4" || code == "5" || code == "8" || code == "9") {
      // within the fleet's numbering width
      return put_i16(at, static_cast<int16_t>(pick({now, now, now - 1, now + 1})));
    }
    put_i16(at, static_cast<int16_t>(pick({0,
                                           1,
                                           2,
                                           3,
                                           5,
                                           10,
                                           16,
                                           19,
                                           30,
                                           60,
                                           70,
                                           103,
                                           120,
                                           206,
                                           255,
                                           510,
                                           now,
                                           now + 1,
                                           between(0, 16),
                                           between(0, 1023),
                                           between(0, 32767),
                                           between(lowest, highest),
                                           between(now, highest)})));
  }

  void text(const item_ref& item, const char* name) {
    const std::string n = name;
    const std::string code = item.row->code;
    if (code == "16") {
      const char* covers[] = {"", valid_covers[0], valid_covers[1], valid_covers[2],
                              valid_covers[3]};
      return put_text(item, name, covers[between(0, 4)], 5);
    }
    if (code == "19") return put_text(item, name, between(0, 1) ? "N" : "R", 2);
    if (code == "21") {
      const char* types[] = {"", "C", "T"};
      return put_text(item, name, types[between(0, 2)], 2);
    }
    const char letter[2] = {static_cast<char>(between('A', 'E')), 0};
    put_text(item, name, letter, 2);  // the unit control category
  }

  void real(const item_ref& item, uint8_t* at) {
    const model_spec* m = model_of(set_, copy::screen);
    if (m == nullptr) return;
    if (std::string(item.row->code) == "87") return put_f64(at, m->step * between(1, 8));
    const int steps = static_cast<int>((m->upper - m->lower) * 1000 / m->step);
    put_f64(at, m->lower + between(0, steps) * m->step / 1000);
  }

  data_set& set_;
  std::mt19937 rng_;
};

// The bytes of a value in its record.
inline std::size_t value_size(const item_value& v) {
  if (v.type == VT_DOUBLE) return 8;
  if (v.type == VT_INT32) return 4;
  if (v.type == VT_TEXT) return std::string(v.name) == "call_type" ? 4 : 5;
  return 2;
}

// A random data set in the forms the pages accept, in the screen copy of the
// forms' data set: from the sample data set (with the connected radio's type 13),
// sixteen items picked at random get a random form; each item the whole-set check
// (the pages' rules and the checks before programming) refuses goes back to the
// sample's values, until the set passes. False when it does not pass after a few
// rounds, or a failure names no item.
inline bool random_data_set(item_forms& forms) {
  data_set& set = forms.set();
  if (load_data_file(set, RP_SOURCE_DIR "/tools/sample.dat", 104).at != load_outcome::loaded)
    return false;
  put_i16(&set.unit[0][unit_field::radio_type], 13);
  const data_set sample = set;
  std::vector<item_ref> all;
  for (const radio_item& row : radio_items())
    for (int k = 0; k < std::max<int>(row.entries, 1); ++k) all.push_back({&row, k});
  for (int n = 0; n < 16; ++n)
    forms.write(all[static_cast<std::size_t>(forms.between(0, static_cast<int>(all.size()) - 1))]);
  for (int round = 0; round < 4; ++round) {
    const std::vector<set_failure> failures = whole_set_failures(set);
    if (failures.empty()) return true;
    for (const set_failure& f : failures) {
      const item_ref item = find_item(f.item);
      if (!item) return false;
      for (const item_value& v : item.row->values)
        std::memcpy(value_address(set, v, item.entry, copy::screen),
                    value_address(sample, v, item.entry, copy::screen), value_size(v));
    }
  }
  return false;
}

// The values of a change's or a reply's value text.
inline std::vector<int32_t> values_of(const char* text) {
  reply_values list{};
  if (conv_ascii_radio_data(text, list) != 1) return {};
  std::vector<int32_t> v;
  for (int32_t x : list) {
    if (x == end_marker) break;
    v.push_back(x);
  }
  return v;
}

}  // namespace test
