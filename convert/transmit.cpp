#include "convert/transmit.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "convert/ident.h"
#include "convert/item_fields.h"
#include "convert/item_texts.h"
#include "convert/numbering.h"
#include "convert/radio_software.h"
#include "convert/radio_types.h"
#include "convert/reply.h"
#include "convert/round.h"
#include "data/records.h"

namespace {

using namespace numbering;
using namespace field_limits;

transmit_result send(char* text, std::initializer_list<int32_t> values) {
  return conv_int_to_ascii(text, {values.begin(), values.size()}) ? transmit_result::made
                                                                  : transmit_result::failed;
}

// The screen fleet's number prefix, fleet number and fleet group number.
int16_t own_prefix(const item_ref& f) { return fleet_word(*f.set, fleet_field::number_prefix); }
int16_t fleet_no(const item_ref& f) { return fleet_word(*f.set, fleet_field::fleet_number); }
int16_t group_fleet_no(const item_ref& f) { return fleet_word(*f.set, fleet_field::group_number); }

// 0 for 0, else the ident of an in-fleet number; none when the number has none.
std::optional<int16_t> zero_or(std::optional<int16_t> ident, int16_t number) {
  return number == 0 ? std::optional<int16_t>{0} : ident;
}

transmit_result send_ident(char* text, std::optional<int16_t> ident) {
  return ident ? send(text, {*ident}) : transmit_result::failed;
}

// The call type code of a preset's text: its place in single_digit_call_type, or
// the first code of no call type.
int32_t call_type_code(const char* type) {
  constexpr int types = static_cast<int>(std::size(single_digit_call_type));
  for (int k = 0; k < types; ++k)
    if (std::strncmp(type, single_digit_call_type[k], sizeof single_digit_call_type[k]) == 0)
      return k;
  return types;
}

// A channel as a count of model steps above the lower band edge, from 1. The
// difference is taken in 64 bits, where hertz far outside the band cannot overflow;
// a quotient of two 32-bit hertz values by a step of 6250 Hz or more fits 32 bits.
int32_t channel_reference(const model_spec& m, double mhz) {
  const int64_t hertz = int64_t{rp::hertz_of_mhz(mhz)} - rp::hertz_of_mhz(m.lower);
  return static_cast<int32_t>(hertz / rp::hertz_of_khz(m.step) + 1);
}

}  // namespace

transmit_result tx_db_item_2(char* text, const item_ref& f, radio_software) {
  return send_ident(text, indiv_number_to_ident(screen_word(f), fleet_no(f)));
}

transmit_result tx_db_item_3(char* text, const item_ref& f, radio_software) {
  const int16_t number = screen_word(f, "number");
  if (number == 0) return send(text, {screen_word(f, "mpt_prefix"), screen_word(f, "mpt_ident")});
  const auto ident = group_number_to_ident(number, group_fleet_no(f));
  return ident ? send(text, {own_prefix(f) - prefix_offset, *ident}) : transmit_result::failed;
}

transmit_result tx_db_item_20(char* text, const item_ref& f, radio_software) {
  const int16_t letter = screen_word(f);  // the letter and its NUL
  if (!within(letter, field_limits::control_category)) return transmit_result::failed;
  return send(text, {1 << (letter - field_limits::control_category.lo)});
}

transmit_result tx_db_item_10(char* text, const item_ref& f, radio_software radio) {
  const uint8_t* call_type = f.screen("call_type");
  if (call_type == nullptr) return transmit_result::failed;
  const int32_t type = call_type_code(reinterpret_cast<const char*>(call_type));
  const int16_t number = screen_word(f, "number");
  // the MPT 1327 form
  int32_t prefix = screen_word(f, "mpt_prefix"), ident = screen_word(f, "mpt_ident");
  if (number != 0) {
    const auto fleet_ident = preset_ident(*f.set, number, screen_word(f, "fleet"));
    const int16_t given = screen_word(f, "prefix");
    const int16_t pa = given != 0 ? given : own_prefix(f);
    if (!fleet_ident || !within(pa, number_prefix)) return transmit_result::failed;
    prefix = pa - prefix_offset;
    ident = *fleet_ident;
  }
  if (!radio.earlier()) return send(text, {prefix, type, ident});
  // The earlier software has no call type: its presets are single calls.
  const transmit_result sent = send(text, {prefix, ident});
  return sent == transmit_result::made && type != call_type_code("SC")
             ? transmit_result::value_left_out
             : sent;
}

transmit_result tx_db_item_16(char* text, const item_ref& f, radio_software) {
  const char c = screen_char(f, "cover");
  const int16_t code = screen_word(f, "code");
  for (std::size_t k = 0; k < std::size(valid_covers); ++k)
    if (c == valid_covers[k][0]) return send(text, {cover_codes[k], code});
  constexpr std::size_t no_cover = 3;  // "NONE", also for an empty cover
  return c == '\0' ? send(text, {cover_codes[no_cover], code}) : transmit_result::failed;
}

transmit_result tx_db_item_95(char* text, const item_ref&, radio_software) {
  return send(text, {1, 1});
}

transmit_result tx_db_item_102(char* text, const item_ref& f, radio_software) {
  return send(text, {screen_word(f, "direct_calls"), screen_word(f)});
}

transmit_result tx_db_item_8_88_99(char* text, const item_ref& f, radio_software) {
  const int16_t number = screen_word(f);
  return send_ident(text, zero_or(indiv_number_to_ident(number, fleet_no(f)), number));
}

transmit_result tx_db_item_9_89_100(char* text, const item_ref& f, radio_software) {
  const int16_t number = screen_word(f);
  return send_ident(text, zero_or(group_number_to_ident(number, group_fleet_no(f)), number));
}

transmit_result tx_db_item_1(char* text, const item_ref& f, radio_software) {
  return send(text, {screen_word(f) - prefix_offset});
}

transmit_result tx_db_item_4_5(char* text, const item_ref& f, radio_software) {
  return send(text, {conv_to_base_ident(screen_word(f))});
}

transmit_result tx_db_item_13(char* text, const item_ref& f, radio_software radio) {
  return tx_db_item_8_88_99(text, f, radio);
}

transmit_result tx_db_item_19(char* text, const item_ref& f, radio_software) {
  const bool national = screen_char(f, "type") == network_kinds[0].type;  // listed first
  return send(text, {national, screen_word(f, "identity")});
}

transmit_result tx_db_item_103(char* text, const item_ref& f, radio_software) {
  // The radio takes 0 where the facility is supported and PSTN calls are allowed.
  const bool pstn = screen_word(f, "pstn") != 0;
  return send(text, {screen_word(f) == 0, !pstn});
}

transmit_result tx_db_item_107(char* text, const item_ref& f, radio_software) {
  return send(text, {screen_word(f) / 2 * 19});
}

transmit_result tx_db_item_21(char* text, const item_ref& f, radio_software) {
  if (f.entry >= network_word(*f.set, netwk_field::hunt_channel_count)) return send(text, {0, 0});
  return send(text, {screen_char(f, "type") == 'T', screen_word(f, "channel")});  // time shared
}

transmit_result tx_db_item_25(char* text, const item_ref& f, radio_software) {
  if (screen_word(f, "lowest") == 0) return send(text, {no_block, no_block});
  return send(text, {screen_word(f, "lowest"), screen_word(f, "highest")});
}

transmit_result tx_db_item_87(char* text, const item_ref& f, radio_software) {
  const model_spec* m = model_of(*f.set, copy::screen);
  if (m == nullptr) return transmit_result::failed;
  return send(text, {rp::hertz_of_khz(screen_real(f)) / rp::hertz_of_khz(m->step)});
}

transmit_result tx_db_item_86(char* text, const item_ref& f, radio_software) {
  const model_spec* m = model_of(*f.set, copy::screen);
  if (m == nullptr) return transmit_result::failed;
  const int16_t start = screen_word(f, "first_channel");
  if (start == 0) return send(text, {no_block, no_block, no_block});  // an empty block
  return send(text, {start, channel_reference(*m, screen_real(f, "rx_mhz")),
                     channel_reference(*m, screen_real(f, "tx_mhz"))});
}

transmit_result tx_db_item_one_num(char* text, const item_ref& f, radio_software) {
  return send(text, {screen_word(f)});
}

transmit_result tx_db_item_int(char* text, const item_ref& f, radio_software) {
  return send(text, {static_cast<uint16_t>(screen_word(f))});
}
