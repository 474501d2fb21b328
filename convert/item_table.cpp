#include "convert/item_table.h"

#include <charconv>
#include <cstdio>
#include <unordered_map>

#include "convert/checks.h"
#include "convert/receive.h"
#include "convert/transmit.h"

namespace {

using namespace unit_field;

// The one value of an item that has one, named "value".
template <record_id R, std::size_t At, value_type Type = VT_INT16>
constexpr item_value one[] = {{"value", R, At, 0, Type}};

constexpr item_value unit_identity[] = {
    {"manufacturer", REC_UNIT, manufacturer_code, 0, VT_INT16},
    {"model", REC_UNIT, model_code, 0, VT_INT16},
    {"serial", REC_UNIT, serial_number, 0, VT_INT32},
    {"identity", REC_UNIT, identity_word, 0, VT_INT16},
};
constexpr item_value group_address[] = {
    {"number", REC_UNIT, group_addresses.at + group_address::number, group_addresses.size,
     VT_INT16},
    {"mpt_prefix", REC_UNIT, group_addresses.at + group_address::mpt_prefix, group_addresses.size,
     VT_INT16},
    {"mpt_ident", REC_UNIT, group_addresses.at + group_address::mpt_ident, group_addresses.size,
     VT_INT16},
};
constexpr item_value despatcher[] = {
    {"value", REC_UNIT2, unit2_field::despatcher_mobile, 0, VT_YESNO},
    {"direct_calls", REC_UNIT2, unit2_field::direct_despatcher_calls, 0, VT_YESNO},
};
constexpr item_value preset_values[] = {
    {"call_type", REC_UNIT2, unit2_field::call_types.at, unit2_field::call_types.size, VT_TEXT},
    {"prefix", REC_UNIT, presets.at + preset::prefix, presets.size, VT_INT16},
    {"fleet", REC_UNIT, presets.at + preset::fleet_number, presets.size, VT_INT16},
    {"number", REC_UNIT, presets.at + preset::number, presets.size, VT_INT16},
    {"mpt_prefix", REC_UNIT, presets.at + preset::mpt_prefix, presets.size, VT_INT16},
    {"mpt_ident", REC_UNIT, presets.at + preset::mpt_ident, presets.size, VT_INT16},
};
constexpr item_value authorisation_values[] = {
    {"cover", REC_UNIT, authorisations.at + authorisation::cover, authorisations.size, VT_TEXT},
    {"code", REC_UNIT, authorisations.at + authorisation::code, authorisations.size, VT_INT16},
};
constexpr item_value network_identity[] = {
    {"type", REC_NETWK, netwk_field::network_type, 0, VT_TEXT},
    {"identity", REC_NETWK, netwk_field::identity_code, 0, VT_INT16},
};
constexpr item_value call_back[] = {
    {"value", REC_NETWK, netwk_field::ackb_supported, 0, VT_YESNO},
    {"pstn", REC_UNIT, pstn_calls, 0, VT_YESNO},
};
constexpr item_value hunt_block_values[] = {
    {"lowest", REC_NETWK2, netwk2_field::hunt_blocks.at + netwk2_field::hunt_block::lowest,
     netwk2_field::hunt_blocks.size, VT_INT16},
    {"highest", REC_NETWK2, netwk2_field::hunt_blocks.at + netwk2_field::hunt_block::highest,
     netwk2_field::hunt_blocks.size, VT_INT16},
};
constexpr item_value hunt_channel_values[] = {
    {"type", REC_NETWK, netwk_field::normal_hunt.at + netwk_field::hunt_channel::type,
     netwk_field::normal_hunt.size, VT_TEXT},
    {"channel", REC_NETWK, netwk_field::normal_hunt.at + netwk_field::hunt_channel::channel,
     netwk_field::normal_hunt.size, VT_INT16},
};
constexpr auto blocks = netwk_field::channel_blocks;
constexpr item_value channel_block_values[] = {
    {"first_channel", REC_NETWK, blocks.at + netwk_field::channel_block::first_channel, blocks.size,
     VT_INT16},
    {"last_channel", REC_NETWK, blocks.at + netwk_field::channel_block::last_channel, blocks.size,
     VT_INT16},
    {"rx_mhz", REC_NETWK, blocks.at + netwk_field::channel_block::rx_mhz, blocks.size, VT_DOUBLE},
    {"tx_mhz", REC_NETWK, blocks.at + netwk_field::channel_block::tx_mhz, blocks.size, VT_DOUBLE},
};

// A 16-bit value of the network record.
template <std::size_t At>
constexpr item_value netwk_word[] = {{"value", REC_NETWK, At, 0, VT_INT16}};
// An error parameter with a continuous and a shared value: a series of two.
template <std::size_t At>
constexpr item_value error_pair[] = {{"value", REC_NETWK, At, netwk_field::shared_value, VT_INT16}};

constexpr int16_t U = GROUP_UNIT, F = GROUP_FLEET, N = GROUP_NETWORK;
constexpr item_mode R = item_mode::read, W = item_mode::programmed, B = item_mode::both;

// code, entries, group, mode, values, receive, check, transmit
constexpr radio_item items[] = {
    // Unit Identities Page
    {"43", 0, U, R, unit_identity, rx_data_43, nullptr, nullptr},
    {"2", 0, U, B, one<REC_UNIT, own_indiv>, rx_data_2, pre_tx_check_2, tx_db_item_2},
    {"3", group_addresses.count, U, B, group_address, rx_data_3, pre_tx_check_3, tx_db_item_3},
    {"88", 0, U, B, one<REC_UNIT2, unit2_field::lowest_indiv>, rx_data_88, pre_tx_check_88_99,
     tx_db_item_8_88_99},
    {"99", 0, U, B, one<REC_UNIT2, unit2_field::highest_indiv>, rx_data_99, nullptr,
     tx_db_item_8_88_99},
    {"89", 0, U, B, one<REC_UNIT2, unit2_field::lowest_group>, rx_data_89, pre_tx_check_89_100,
     tx_db_item_9_89_100},
    {"100", 0, U, B, one<REC_UNIT2, unit2_field::highest_group>, rx_data_100, nullptr,
     tx_db_item_9_89_100},
    {"102", 0, U, B, despatcher, rx_data_102, nullptr, tx_db_item_102},
    {"105", 0, U, B, one<REC_UNIT, unit_field::queue_size>, rx_data_105, pre_tx_check_105,
     tx_db_item_one_num},
    {"20", 0, U, B, one<REC_UNIT, unit_field::control_category, VT_TEXT>, rx_data_20,
     pre_tx_check_20, tx_db_item_20},
    {"95", 0, U, W, one<REC_UNIT2, unit2_field::item_95_value>, nullptr, nullptr, tx_db_item_95},
    // Single Digit Call Numbers Page
    {"10", presets.count, U, B, preset_values, rx_data_10, pre_tx_check_10, tx_db_item_10},
    // Acquisition Authorisation Page: the pages show the first eight
    {"16", 8, U, B, authorisation_values, rx_data_16, pre_tx_check_16, tx_db_item_16},
    {"64", 0, U, B, one<REC_UNIT, home_zone>, rx_data_64, pre_tx_check_64, tx_db_item_int},
    // Fleet Identities Page
    {"1", 0, F, B, one<REC_FLEET, fleet_field::number_prefix>, rx_data_1, pre_tx_check_1,
     tx_db_item_1},
    {"4", 0, F, B, one<REC_FLEET, fleet_field::fleet_number>, rx_data_4, pre_tx_check_4,
     tx_db_item_4_5},
    {"6", 0, F, B, one<REC_FLEET, fleet_field::two_digit_indiv, VT_YESNO>, rx_data_int_fleet,
     pre_tx_check_flag, tx_db_item_int},
    {"8", 0, F, B, one<REC_FLEET, fleet_field::highest_indiv>, rx_data_8, pre_tx_check_8,
     tx_db_item_8_88_99},
    {"5", 0, F, B, one<REC_FLEET, fleet_field::group_number>, rx_data_5, pre_tx_check_5,
     tx_db_item_4_5},
    {"7", 0, F, B, one<REC_FLEET, fleet_field::two_digit_group, VT_YESNO>, rx_data_int_fleet,
     pre_tx_check_flag, tx_db_item_int},
    {"9", 0, F, B, one<REC_FLEET, fleet_field::highest_group>, rx_data_9, pre_tx_check_9,
     tx_db_item_9_89_100},
    {"12", 0, F, W, one<REC_FLEET, fleet_field::item_12_word, VT_YESNO>, nullptr, nullptr, nullptr},
    {"13", 0, F, B, one<REC_FLEET, fleet_field::prime_despatcher>, rx_data_13, pre_tx_check_13,
     tx_db_item_13},
    {"72", 0, F, B, one<REC_FLEET, fleet_field::ptt_initiates_call, VT_YESNO>, rx_data_int_fleet,
     pre_tx_check_flag, tx_db_item_int},
    // Network Identity Page
    {"19", 0, N, B, network_identity, rx_data_19, pre_tx_check_19, tx_db_item_19},
    {"17", 0, N, B, netwk_word<netwk_field::zone_length>, rx_data_17_18, pre_tx_check_17_18,
     tx_db_item_int},
    {"18", 0, N, B, netwk_word<netwk_field::area_length>, rx_data_17_18, pre_tx_check_17_18,
     tx_db_item_int},
    {"40", 0, N, B, netwk_word<netwk_field::rqr_value>, rx_data_int_netwk, pre_tx_check_40,
     tx_db_item_int},
    {"96", 0, N, B, one<REC_NETWK2, netwk2_field::pressel_on_messages>, rx_data_96_97_98,
     pre_tx_check_96, tx_db_item_one_num},
    {"97", 0, N, B, one<REC_NETWK2, netwk2_field::pressel_off_messages>, rx_data_96_97_98,
     pre_tx_check_96, tx_db_item_one_num},
    {"98", 0, N, B, one<REC_NETWK2, netwk2_field::periodic_messages>, rx_data_96_97_98,
     pre_tx_check_96, tx_db_item_one_num},
    {"101", 0, N, B, one<REC_NETWK2, netwk2_field::call_time_units>, rx_data_101, pre_tx_check_101,
     tx_db_item_one_num},
    {"103", 0, N, B, call_back, rx_data_103, pre_tx_check_flag, tx_db_item_103},
    // Network Hunt Page
    {"23", 0, N, B, netwk_word<netwk_field::lowest_channel>, rx_data_23_24, pre_tx_check_23_24,
     tx_db_item_int},
    {"24", 0, N, B, netwk_word<netwk_field::highest_channel>, rx_data_23_24, pre_tx_check_23_24,
     tx_db_item_int},
    {"31", 0, N, B, one<REC_NETWK, netwk_field::suppress_hunt, VT_YESNO>, rx_data_int_netwk,
     pre_tx_check_flag, tx_db_item_int},
    {"22", 0, N, W, netwk_word<netwk_field::hunt_channel_count>, nullptr, pre_tx_check_22,
     tx_db_item_int, msg_22},
    {"107", 0, N, B, netwk_word<netwk_field::revalidation_time>, rx_data_107, pre_tx_check_107,
     tx_db_item_107},
    {"25", netwk2_field::hunt_blocks.count, N, B, hunt_block_values, rx_data_25, pre_tx_check_25,
     tx_db_item_25},
    // Normal Hunt Page
    {"21", netwk_field::normal_hunt.count, N, B, hunt_channel_values, rx_data_21, pre_tx_check_21,
     tx_db_item_21},
    // Network Timeouts Page
    {"53", 0, N, B, netwk_word<netwk_field::tc>, rx_data_int_netwk, pre_tx_check_53,
     tx_db_item_int},
    {"54", 0, N, B, netwk_word<netwk_field::td>, rx_data_int_netwk, pre_tx_check_54,
     tx_db_item_int},
    {"55", 0, N, B, netwk_word<netwk_field::tj>, rx_data_int_netwk, pre_tx_check_55_58,
     tx_db_item_int},
    {"56", 0, N, B, netwk_word<netwk_field::tn>, rx_data_int_netwk, pre_tx_check_56_57,
     tx_db_item_int},
    {"57", 0, N, B, netwk_word<netwk_field::ts>, rx_data_int_netwk, pre_tx_check_56_57,
     tx_db_item_int},
    {"58", 0, N, B, netwk_word<netwk_field::tt>, rx_data_int_netwk, pre_tx_check_55_58,
     tx_db_item_int},
    {"81", 0, N, B, netwk_word<netwk_field::ta>, rx_data_int_netwk, pre_tx_check_t, tx_db_item_int},
    {"82", 0, N, B, netwk_word<netwk_field::tb>, rx_data_int_netwk, pre_tx_check_t, tx_db_item_int},
    {"83", 0, N, B, netwk_word<netwk_field::ti>, rx_data_int_netwk, pre_tx_check_t, tx_db_item_int},
    {"84", 0, N, B, netwk_word<netwk_field::tp>, rx_data_int_netwk, pre_tx_check_t, tx_db_item_int},
    {"85", 0, N, B, netwk_word<netwk_field::tw>, rx_data_int_netwk, pre_tx_check_t, tx_db_item_int},
    {"47", 0, N, B, netwk_word<netwk_field::nt>, rx_data_int_netwk, pre_tx_check_47,
     tx_db_item_int},
    {"71", 0, N, B, netwk_word<netwk_field::call_time_limit>, rx_data_int_netwk, pre_tx_check_71,
     tx_db_item_int},
    // Error Parameter Page
    {"45", 2, N, B, error_pair<netwk_field::nc1>, rx_data_int_netwk, pre_tx_check_n,
     tx_db_item_int},
    {"46", 2, N, B, error_pair<netwk_field::nc2>, rx_data_int_netwk, pre_tx_check_n,
     tx_db_item_int},
    {"48", 2, N, B, error_pair<netwk_field::nv>, rx_data_int_netwk, pre_tx_check_48,
     tx_db_item_int},
    {"49", 2, N, B, error_pair<netwk_field::nx1>, rx_data_int_netwk, pre_tx_check_n,
     tx_db_item_int},
    {"50", 2, N, B, error_pair<netwk_field::nx2>, rx_data_int_netwk, pre_tx_check_n,
     tx_db_item_int},
    {"51", 0, N, B, netwk_word<netwk_field::nz1>, rx_data_int_netwk, pre_tx_check_n,
     tx_db_item_int},
    {"52", 0, N, B, netwk_word<netwk_field::nz2>, rx_data_int_netwk, pre_tx_check_n,
     tx_db_item_int},
    {"75", 0, N, B, netwk_word<netwk_field::nd1>, rx_data_int_netwk, pre_tx_check_n,
     tx_db_item_int},
    {"76", 0, N, B, netwk_word<netwk_field::nd2>, rx_data_int_netwk, pre_tx_check_n,
     tx_db_item_int},
    {"77", 0, N, B, netwk_word<netwk_field::ne>, rx_data_int_netwk, pre_tx_check_n, tx_db_item_int},
    {"78", 0, N, B, netwk_word<netwk_field::nw>, rx_data_int_netwk, pre_tx_check_n, tx_db_item_int},
    {"79", 0, N, B, netwk_word<netwk_field::nr>, rx_data_int_netwk, pre_tx_check_n, tx_db_item_int},
    {"80", 0, N, B, netwk_word<netwk_field::ni>, rx_data_int_netwk, pre_tx_check_n, tx_db_item_int},
    // Channel Frequency Page: the radio type is read with the network, before the
    // channel items that depend on it
    {"93", 0, N, R, one<REC_UNIT, radio_type>, rx_data_93, nullptr, nullptr},
    {"87", 0, N, B, one<REC_NETWK, netwk_field::channel_spacing, VT_DOUBLE>, rx_data_87,
     pre_tx_check_87, tx_db_item_87},
    {"86", channel_page::blocks, N, B, channel_block_values, rx_data_86, pre_tx_check_86,
     tx_db_item_86},
};

// The entry of a series code's tail ("03" of "10.03"): from 0, or -1.
int entry_of_tail(std::string_view tail, int entries) {
  int n = 0;
  const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), n);
  if (error != std::errc{} || end != tail.data() + tail.size() || tail.size() != 2) return -1;
  return n >= 1 && n <= entries ? n - 1 : -1;
}

// The row of an item code (its head, "10" of "10.03"), or null: the whole-set
// check looks up every field's item, so the rows are indexed once.
const radio_item* row_of(std::string_view head) {
  static const auto index = [] {
    std::unordered_map<std::string_view, const radio_item*> rows;
    for (const radio_item& row : items) rows.emplace(row.code, &row);
    return rows;
  }();
  const auto at = index.find(head);
  return at == index.end() ? nullptr : at->second;
}

}  // namespace

std::span<const radio_item> radio_items() { return items; }

item_ref find_item(std::string_view code) {
  const std::size_t dot = code.find('.');
  const radio_item* row = row_of(code.substr(0, dot));
  if (!row) return {};
  if (row->entries == 0) return dot == std::string_view::npos ? item_ref{row, 0} : item_ref{};
  if (dot == std::string_view::npos) return {};
  const int entry = entry_of_tail(code.substr(dot + 1), row->entries);
  return entry < 0 ? item_ref{} : item_ref{row, entry};
}

item_ref find_item(data_set& set, std::string_view code) { return find_item(code).in(set); }

uint8_t* value_address(data_set& set, const item_value& v, int entry, copy which) {
  return set.copy_of(v.record, which) + v.at + v.stride * static_cast<std::size_t>(entry);
}

const uint8_t* value_address(const data_set& set, const item_value& v, int entry, copy which) {
  return set.copy_of(v.record, which) + v.at + v.stride * static_cast<std::size_t>(entry);
}

std::string item_ref::code() const {
  if (row->entries == 0) return row->code;
  char tail[16];
  std::snprintf(tail, sizeof tail, ".%02d", entry + 1);
  return row->code + std::string(tail);
}

const item_value* item_ref::value(std::string_view name) const {
  for (const item_value& v : row->values)
    if (name == v.name) return &v;
  return nullptr;
}

uint8_t* item_ref::screen(std::string_view name) const {
  const item_value* v = value(name);
  return v ? value_address(*set, *v, entry, copy::screen) : nullptr;
}

uint8_t* item_ref::radio(std::string_view name) const {
  const item_value* v = value(name);
  return v ? value_address(*set, *v, entry, copy::radio) : nullptr;
}
