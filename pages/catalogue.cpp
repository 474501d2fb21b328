#include "pages/catalogue.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "data/records.h"
#include "pages/page_editor.h"
#include "rules/fleet_network_rules.h"
#include "rules/frequency_rules.h"
#include "rules/help_texts.h"
#include "rules/help_window.h"
#include "rules/page_instructions.h"
#include "rules/unit_rules.h"

namespace {

// The three ways a field is shown: edit (E) is enterable and active and shows its
// value; display (D) only shows its value; hidden (H) has no flags at all.
constexpr uint8_t edit = DF_ENTERABLE | DF_ACTIVE;
constexpr uint8_t shown = EF_SHOWCUR;

constexpr int16_t text_attr = 20;

// Compile-time text building for the regular pages. Writing past a buffer is not a
// constant expression, so a buffer that is too short stops the build.
constexpr std::size_t append_text(char* out, std::size_t at, std::string_view s) {
  for (char c : s) out[at++] = c;
  out[at] = '\0';
  return at;
}

constexpr std::size_t append_number(char* out, std::size_t at, int v, int min_digits) {
  char digits[8] = {};
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 || n < min_digits);
  while (n > 0) out[at++] = digits[--n];
  out[at] = '\0';
  return at;
}

// Texts head + n + tail for n = first, first + 1, ...; a one-digit n takes short_tail.
template <std::size_t N, std::size_t L>
struct numbered_texts {
  char text[N][L] = {};

  constexpr numbered_texts(std::string_view head, int first, std::string_view tail = "",
                           std::string_view short_tail = "") {
    for (std::size_t i = 0; i < N; ++i) {
      const int n = first + static_cast<int>(i);
      std::size_t at = append_text(text[i], 0, head);
      at = append_number(text[i], at, n, 1);
      append_text(text[i], at, n < 10 ? short_tail : tail);
    }
  }
};

// Item code "<item>.<entry>" with a two-digit entry, as in "10.01".
constexpr void set_item(field_spec& f, int item, int entry) {
  std::size_t at = append_number(f.item, 0, item, 1);
  at = append_text(f.item, at, ".");
  append_number(f.item, at, entry, 2);
}

constexpr int16_t i16(int v) { return static_cast<int16_t>(v); }

// Columns of every field table row:
//   type, row, prompt col, prompt, field col, width, picture, data, log name, record,
//   display flags, entry flags, key source, key argument, field callbacks,
//   definition extension, entry action, mode, item, receive, check, transmit

// clang-format off
constinit const field_spec fields_on_form_1[] = {
    {FT_INT16, 1, 3, "Manufacturer Code", 36, 3, nullptr, unit[0] + 0, "", 1, 0, shown, nullptr, nullptr, {}, nullptr, nullptr, 'R', "43", nullptr, nullptr, nullptr},
    {FT_INT16, 2, 3, "Model Code", 37, 2, nullptr, unit[0] + 2, "", 1, 0, shown, nullptr, nullptr, {}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT32, 3, 3, "Serial Number", 33, 6, nullptr, unit[0] + 4, "", 1, 0, shown, nullptr, nullptr, {}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 0, 0, nullptr, 0, 0, nullptr, unit[0] + 8, "", 1, 0, 0, nullptr, nullptr, {}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 6, 3, "Own Individual Number", 36, 3, "999", unit[0] + 16, "", 1, edit, shown, nullptr, nullptr, {fld_validate_2, nullptr, nullptr, nullptr, fld_help_2, cancel_fct}, nullptr, nullptr, 'B', "2", nullptr, nullptr, nullptr},
    {FT_INT16, 7, 3, "Own Group Address 1", 36, 3, "999", unit[0] + 18, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_a, nullptr, nullptr, nullptr, fld_help_3_a, cancel_fct}, extnd_decl_1, nullptr, 'B', "3.01", nullptr, nullptr, nullptr},
    {FT_INT16, 7, 3, "", 44, 3, "999", unit[0] + 20, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_b, nullptr, nullptr, nullptr, fld_help_3_b, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 7, 3, "", 47, 5, "/9999", unit[0] + 22, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_c, nullptr, nullptr, nullptr, fld_help_3_c, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 8, 3, "Own Group Address 2", 36, 3, "999", unit[0] + 24, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_a, nullptr, nullptr, nullptr, fld_help_3_a, cancel_fct}, extnd_decl_1, nullptr, 'B', "3.02", nullptr, nullptr, nullptr},
    {FT_INT16, 8, 3, "", 44, 3, "999", unit[0] + 26, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_b, nullptr, nullptr, nullptr, fld_help_3_b, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 8, 3, "", 47, 5, "/9999", unit[0] + 28, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_c, nullptr, nullptr, nullptr, fld_help_3_c, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 3, "Own Group Address 3", 36, 3, "999", unit[0] + 30, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_a, nullptr, nullptr, nullptr, fld_help_3_a, cancel_fct}, extnd_decl_1, nullptr, 'B', "3.03", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 3, "", 44, 3, "999", unit[0] + 32, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_b, nullptr, nullptr, nullptr, fld_help_3_b, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 3, "", 47, 5, "/9999", unit[0] + 34, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_c, nullptr, nullptr, nullptr, fld_help_3_c, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 3, "Own Group Address 4", 36, 3, "999", unit[0] + 36, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_a, nullptr, nullptr, nullptr, fld_help_3_a, cancel_fct}, extnd_decl_1, nullptr, 'B', "3.04", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 3, "", 44, 3, "999", unit[0] + 38, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_b, nullptr, nullptr, nullptr, fld_help_3_b, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 3, "", 47, 5, "/9999", unit[0] + 40, "", 1, edit, shown, nullptr, nullptr, {fld_validate_3_c, nullptr, nullptr, nullptr, fld_help_3_c, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_YESNO, 12, 3, "Restrict indiv calls", 25, 1, "!", unit2[0] + 60, "", 2, edit, shown, nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, nullptr, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 12, 33, "Lowest - Highest indiv numbers", 66, 3, "999", unit2[0] + 64, "", 2, edit, shown, nullptr, nullptr, {fld_validate_88, nullptr, nullptr, nullptr, fld_help_88, cancel_fct}, nullptr, fldset_88, 'B', "88", nullptr, nullptr, nullptr},
    {FT_INT16, 12, 33, "", 72, 3, "999", unit2[0] + 66, "", 2, edit, shown, nullptr, nullptr, {fld_validate_99, nullptr, nullptr, nullptr, fld_help_99, cancel_fct}, nullptr, fldset_99, 'B', "99", nullptr, nullptr, nullptr},
    {FT_YESNO, 13, 3, "Restrict group calls", 25, 1, "!", unit2[0] + 62, "", 2, edit, shown, nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, nullptr, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 13, 33, "Lowest - Highest group numbers", 66, 3, "999", unit2[0] + 68, "", 2, edit, shown, nullptr, nullptr, {fld_validate_89, nullptr, nullptr, nullptr, fld_help_89, cancel_fct}, nullptr, fldset_89, 'B', "89", nullptr, nullptr, nullptr},
    {FT_INT16, 13, 33, "", 72, 3, "999", unit2[0] + 70, "", 2, edit, shown, nullptr, nullptr, {fld_validate_100, nullptr, nullptr, nullptr, fld_help_100, cancel_fct}, nullptr, fldset_100, 'B', "100", nullptr, nullptr, nullptr},
    {FT_YESNO, 15, 3, "Despatcher mobile", 25, 1, "!", unit2[0] + 72, "", 2, edit, shown, nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, nullptr, cancel_fct}, nullptr, nullptr, 'B', "102", nullptr, nullptr, nullptr},
    {FT_INT16, 16, 3, "Call Queue size", 25, 2, "99", unit[0] + 86, "", 1, edit, shown, nullptr, nullptr, {fld_validate_105, nullptr, nullptr, nullptr, fld_help_105, cancel_fct}, nullptr, fldset_105, 'B', "105", nullptr, nullptr, nullptr},
    {FT_YESNO, 17, 3, "Direct despatcher calls allowed", 36, 1, "!", unit2[0] + 74, "", 2, edit, shown, nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, nullptr, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_TEXT, 15, 45, "Radio Unit Control Category", 74, 1, "!", unit[0] + 78, "", 1, edit, shown, nullptr, nullptr, {fld_validate_20, nullptr, nullptr, nullptr, fld_help_20, cancel_fct}, nullptr, nullptr, 'B', "20", nullptr, nullptr, nullptr},
    {FT_YESNO, 16, 45, "PSTN calls allowed", 74, 1, "!", unit[0] + 84, "", 1, edit, shown, nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, help_pstn, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 0, 0, nullptr, 0, 0, nullptr, unit2[0] + 76, "", 2, 0, 0, nullptr, nullptr, {}, nullptr, nullptr, 'W', "95", nullptr, nullptr, nullptr},
    {FT_INT16, 0, 0, nullptr, 0, 0, nullptr, unit2[0] + 78, "", 2, 0, 0, nullptr, nullptr, {}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {},
};

// Page 2: ten presets of six fields; preset n is preset 0 moved down n rows, with
// its call type at unit2 + 4n and its numbers at unit + 90 + 10n.
constexpr int presets = 10;
constexpr numbered_texts<presets, 16> preset_prompts{"Preset Number ", 0};

constexpr std::array<field_spec, 6 * presets + 1> single_digit_call_page() {
  std::array<field_spec, 6 * presets + 1> t{};
  for (int n = 0; n < presets; ++n) {
    const int16_t row = i16(3 + n);
    uint8_t* type = unit2[0] + 4 * n;
    uint8_t* num = unit[0] + 90 + 10 * n;
    field_spec* f = &t[6 * n];
    f[0] = {FT_TEXT, row, 5, preset_prompts.text[n], 25, 2, "!!", type, "", 2, edit, shown, nullptr, nullptr, {fld_validate_10, nullptr, nullptr, nullptr, fld_help_10, cancel_fct}, extnd_decl_1, nullptr, 'B', "", nullptr, nullptr, nullptr};
    f[1] = {FT_INT16, row, 5, "", 32, 3, "999", num + 0, "", 1, edit, shown, nullptr, nullptr, {fld_validate_10_a, nullptr, nullptr, nullptr, fld_help_10_a, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr};
    f[2] = {FT_INT16, row, 5, "", 35, 6, "/9999/", num + 2, "", 1, edit, shown, nullptr, nullptr, {fld_validate_10_b, nullptr, nullptr, nullptr, fld_help_10_b, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr};
    f[3] = {FT_INT16, row, 5, "", 41, 3, "999", num + 4, "", 1, edit, shown, nullptr, nullptr, {fld_validate_10_c, nullptr, nullptr, nullptr, fld_help_10_c, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr};
    f[4] = {FT_INT16, row, 5, "", 53, 3, "999", num + 6, "", 1, edit, shown, nullptr, nullptr, {fld_validate_10_d, nullptr, nullptr, nullptr, fld_help_10_d, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr};
    f[5] = {FT_INT16, row, 5, "", 56, 5, "/9999", num + 8, "", 1, edit, shown, nullptr, nullptr, {fld_validate_10_e, nullptr, nullptr, nullptr, fld_help_10_e, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr};
    set_item(f[0], 10, n + 1);
  }
  return t;
}

constinit const auto fields_on_form_2 = single_digit_call_page();

// Page 3: authorisation k (1 to 8) on row k + 1; the entries are 7 bytes apart. The
// template of the code field makes its width 1 irrelevant.
constinit const field_spec fields_on_form_3[] = {
    {FT_TEXT, 2, 5, "Authorisation 1", 29, 4, "!!!!", unit[0] + 282, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_a, nullptr, nullptr, nullptr, fld_help_16_a, cancel_fct}, nullptr, nullptr, 'B', "16.01", nullptr, nullptr, nullptr},
    {FT_INT16, 2, 5, "", 39, 1, "999", unit[0] + 287, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_b, nullptr, nullptr, nullptr, fld_help_16_b, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_TEXT, 3, 5, "Authorisation 2", 29, 4, "!!!!", unit[0] + 289, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_a, nullptr, nullptr, nullptr, fld_help_16_a, cancel_fct}, nullptr, nullptr, 'B', "16.02", nullptr, nullptr, nullptr},
    {FT_INT16, 3, 5, "", 39, 3, "999", unit[0] + 294, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_b, nullptr, nullptr, nullptr, fld_help_16_b, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_TEXT, 4, 5, "Authorisation 3", 29, 4, "!!!!", unit[0] + 296, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_a, nullptr, nullptr, nullptr, fld_help_16_a, cancel_fct}, nullptr, nullptr, 'B', "16.03", nullptr, nullptr, nullptr},
    {FT_INT16, 4, 5, "", 39, 3, "999", unit[0] + 301, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_b, nullptr, nullptr, nullptr, fld_help_16_b, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_TEXT, 5, 5, "Authorisation 4", 29, 4, "!!!!", unit[0] + 303, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_a, nullptr, nullptr, nullptr, fld_help_16_a, cancel_fct}, nullptr, nullptr, 'B', "16.04", nullptr, nullptr, nullptr},
    {FT_INT16, 5, 5, "", 39, 3, "999", unit[0] + 308, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_b, nullptr, nullptr, nullptr, fld_help_16_b, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_TEXT, 6, 5, "Authorisation 5", 29, 4, "!!!!", unit[0] + 310, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_a, nullptr, nullptr, nullptr, fld_help_16_a, cancel_fct}, nullptr, nullptr, 'B', "16.05", nullptr, nullptr, nullptr},
    {FT_INT16, 6, 5, "", 39, 3, "999", unit[0] + 315, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_b, nullptr, nullptr, nullptr, fld_help_16_b, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_TEXT, 7, 5, "Authorisation 6", 29, 4, "!!!!", unit[0] + 317, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_a, nullptr, nullptr, nullptr, fld_help_16_a, cancel_fct}, nullptr, nullptr, 'B', "16.06", nullptr, nullptr, nullptr},
    {FT_INT16, 7, 5, "", 39, 3, "999", unit[0] + 322, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_b, nullptr, nullptr, nullptr, fld_help_16_b, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_TEXT, 8, 5, "Authorisation 7", 29, 4, "!!!!", unit[0] + 324, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_a, nullptr, nullptr, nullptr, fld_help_16_a, cancel_fct}, nullptr, nullptr, 'B', "16.07", nullptr, nullptr, nullptr},
    {FT_INT16, 8, 5, "", 39, 3, "999", unit[0] + 329, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_b, nullptr, nullptr, nullptr, fld_help_16_b, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_TEXT, 9, 5, "Authorisation 8", 29, 4, "!!!!", unit[0] + 331, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_a, nullptr, nullptr, nullptr, fld_help_16_a, cancel_fct}, nullptr, nullptr, 'B', "16.08", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 5, "", 39, 3, "999", unit[0] + 336, "", 1, edit, shown, nullptr, nullptr, {fld_validate_16_b, nullptr, nullptr, nullptr, fld_help_16_b, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 11, 5, "Home Zone", 39, 3, "999", unit[0] + 387, "", 1, edit, shown, nullptr, nullptr, {fld_validate_64, nullptr, nullptr, nullptr, fld_help_64, cancel_fct}, nullptr, nullptr, 'B', "64", nullptr, nullptr, nullptr},
    {},
};

// Page 4: the two-digit numbering flags and item 12 have no position on the page.
constinit const field_spec fields_on_form_4[] = {
    {FT_INT16, 2, 5, "Number Prefix", 39, 3, "999", fleet[0] + 0, "", 1, edit, shown, nullptr, nullptr, {fld_validate_1, nullptr, nullptr, nullptr, fld_help_1, cancel_fct}, nullptr, nullptr, 'B', "1", nullptr, nullptr, nullptr},
    {FT_INT16, 3, 5, "Fleet Number", 38, 4, "9999", fleet[0] + 2, "", 1, edit, shown, nullptr, nullptr, {fld_validate_4, nullptr, nullptr, nullptr, fld_help_4, cancel_fct}, nullptr, nullptr, 'B', "4", nullptr, nullptr, nullptr},
    {FT_YESNO, 0, 0, nullptr, 0, 0, nullptr, fleet[0] + 8, "", 1, 0, shown, nullptr, nullptr, {}, nullptr, nullptr, 'B', "6", nullptr, nullptr, nullptr},
    {FT_INT16, 4, 5, "Highest Indiv Number in fleet", 39, 3, "999", fleet[0] + 6, "", 1, edit, shown, nullptr, nullptr, {fld_validate_8, nullptr, nullptr, nullptr, fld_help_8, cancel_fct}, nullptr, nullptr, 'B', "8", nullptr, nullptr, nullptr},
    {FT_INT16, 5, 5, "Fleet Group Number", 38, 4, "9999", fleet[0] + 10, "", 1, edit, shown, nullptr, nullptr, {fld_validate_5, nullptr, nullptr, nullptr, fld_help_5, cancel_fct}, nullptr, nullptr, 'B', "5", nullptr, nullptr, nullptr},
    {FT_YESNO, 0, 0, nullptr, 0, 0, nullptr, fleet[0] + 16, "", 1, 0, shown, nullptr, nullptr, {}, nullptr, nullptr, 'B', "7", nullptr, nullptr, nullptr},
    {FT_INT16, 6, 5, "Highest Group Number in fleet", 39, 3, "999", fleet[0] + 14, "", 1, edit, shown, nullptr, nullptr, {fld_validate_9, nullptr, nullptr, nullptr, fld_help_9, cancel_fct}, nullptr, nullptr, 'B', "9", nullptr, nullptr, nullptr},
    {FT_YESNO, 0, 0, nullptr, 0, 0, nullptr, fleet[0] + 18, "", 1, 0, 0, nullptr, nullptr, {}, nullptr, nullptr, 'W', "12", nullptr, nullptr, nullptr},
    {FT_INT16, 8, 5, "Prime Despatcher Number", 38, 4, "9999", fleet[0] + 22, "", 1, edit, shown, nullptr, nullptr, {fld_validate_13, nullptr, nullptr, nullptr, fld_help_13, cancel_fct}, nullptr, nullptr, 'B', "13", nullptr, nullptr, nullptr},
    {FT_YESNO, 10, 5, "Ptt Initiates Call", 41, 1, "!", fleet[0] + 20, "", 1, edit, shown, nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, fld_help_f, cancel_fct}, nullptr, nullptr, 'B', "72", nullptr, nullptr, nullptr},
    {},
};

constinit const field_spec fields_on_form_5[] = {
    {FT_TEXT, 2, 5, "Type of Network", 37, 1, "!", netwk[0] + 0, "", 1, edit, shown, nullptr, nullptr, {fld_validate_19_a, nullptr, nullptr, nullptr, fld_help_19_a, cancel_fct}, nullptr, nullptr, 'B', "19", nullptr, nullptr, nullptr},
    {FT_INT16, 3, 5, "Network Identity Code", 35, 3, "999", netwk[0] + 2, "", 1, edit, shown, nullptr, nullptr, {fld_validate_19_b, nullptr, nullptr, nullptr, fld_help_19_b, cancel_fct}, nullptr, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 4, 5, "Zone Field Length", 37, 1, "9", netwk[0] + 4, "", 1, edit, shown, nullptr, nullptr, {fld_validate_17_18, nullptr, nullptr, nullptr, fld_help_17, cancel_fct}, nullptr, nullptr, 'B', "17", nullptr, nullptr, nullptr},
    {FT_INT16, 5, 5, "Area Field Length", 37, 1, "9", netwk[0] + 6, "", 1, edit, shown, nullptr, nullptr, {fld_validate_17_18, nullptr, nullptr, nullptr, fld_help_18, cancel_fct}, nullptr, nullptr, 'B', "18", nullptr, nullptr, nullptr},
    {FT_INT16, 6, 5, "Value in Info in RQR", 33, 5, "99999", netwk[0] + 8, "", 1, edit, shown, nullptr, nullptr, {fld_validate_40, nullptr, nullptr, nullptr, fld_help_40, cancel_fct}, nullptr, nullptr, 'B', "40", nullptr, nullptr, nullptr},
    {FT_INT16, 8, 5, "No. of Pressel ON Messages", 37, 1, "9", netwk2[0] + 0, "", 2, edit, shown, nullptr, nullptr, {fld_validate_96, nullptr, nullptr, nullptr, fld_help_96, cancel_fct}, nullptr, nullptr, 'B', "96", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 5, "No. of Pressel OFF Messages", 37, 1, "9", netwk2[0] + 2, "", 2, edit, shown, nullptr, nullptr, {fld_validate_96, nullptr, nullptr, nullptr, fld_help_96, cancel_fct}, nullptr, nullptr, 'B', "97", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 5, "No. of Periodic Messages", 37, 1, "9", netwk2[0] + 4, "", 2, edit, shown, nullptr, nullptr, {fld_validate_96, nullptr, nullptr, nullptr, fld_help_96, cancel_fct}, nullptr, nullptr, 'B', "98", nullptr, nullptr, nullptr},
    {FT_INT16, 13, 5, "Call Time Limit Units", 36, 2, "99", netwk2[0] + 6, "Sys BCAST msg call time ltd units", 2, edit, shown, nullptr, nullptr, {fld_validate_101, nullptr, nullptr, nullptr, fld_help_101, cancel_fct}, nullptr, nullptr, 'B', "101", nullptr, nullptr, nullptr},
    {FT_YESNO, 16, 5, "(ACKB) facility supported", 36, 1, "!", netwk[0] + 10, "Call-back facility supported", 1, edit, shown, nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, fld_help_103, cancel_fct}, nullptr, nullptr, 'B', "103", nullptr, nullptr, nullptr},
    {},
};

// Page 6: the hidden item 22 field, then the ten non-applicable hunt channel blocks,
// 1 to 5 on the left and 6 to 10 on the right. The blocks take no ESC callback, so
// ESC in them does not leave the page.
constinit const field_spec fields_on_form_6[] = {
    {FT_INT16, 1, 5, "Lowest Channel in Network", 35, 4, "9999", netwk[0] + 20, "", 1, edit, shown, nullptr, nullptr, {fld_validate_23, nullptr, nullptr, nullptr, fld_help_23, cancel_fct}, nullptr, nullptr, 'B', "23", nullptr, nullptr, nullptr},
    {FT_INT16, 2, 5, "Highest Channel in Network", 35, 4, "9999", netwk[0] + 22, "", 1, edit, shown, nullptr, nullptr, {fld_validate_24, nullptr, nullptr, nullptr, fld_help_24, cancel_fct}, nullptr, nullptr, 'B', "24", nullptr, nullptr, nullptr},
    {FT_YESNO, 3, 5, "Suppress Comprehensive Hunt", 38, 1, "!", netwk[0] + 24, "", 1, edit, shown, nullptr, nullptr, {nullptr, nullptr, nullptr, nullptr, fld_help_f, cancel_fct}, nullptr, nullptr, 'B', "31", nullptr, nullptr, nullptr},
    {FT_INT16, 4, 5, "", 35, 0, "", netwk[0] + 26, "", 1, 0, 0, nullptr, nullptr, {}, nullptr, nullptr, 'W', "22", nullptr, nullptr, nullptr},
    {FT_INT16, 4, 5, "Revalidation Hunt Time", 35, 4, "9999", netwk[0] + 28, "", 1, edit, shown, nullptr, nullptr, {fld_validate_107, nullptr, nullptr, nullptr, fld_help_107, cancel_fct}, nullptr, nullptr, 'B', "107", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 9, "1", 17, 4, "9999", netwk2[0] + 8, "Non Applicable hunt chan block 1", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.01", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 9, "", 24, 4, "9999", netwk2[0] + 10, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 9, "2", 17, 4, "9999", netwk2[0] + 12, "Non Applicable hunt chan block 2", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.02", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 9, "", 24, 4, "9999", netwk2[0] + 14, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 11, 9, "3", 17, 4, "9999", netwk2[0] + 16, "Non Applicable hunt chan block 3", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.03", nullptr, nullptr, nullptr},
    {FT_INT16, 11, 9, "", 24, 4, "9999", netwk2[0] + 18, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 12, 9, "4", 17, 4, "9999", netwk2[0] + 20, "Non Applicable hunt chan block 4", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.04", nullptr, nullptr, nullptr},
    {FT_INT16, 12, 9, "", 24, 4, "9999", netwk2[0] + 22, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 13, 9, "5", 17, 4, "9999", netwk2[0] + 24, "Non Applicable hunt chan block 5", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.05", nullptr, nullptr, nullptr},
    {FT_INT16, 13, 9, "", 24, 4, "9999", netwk2[0] + 26, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 41, "6", 49, 4, "9999", netwk2[0] + 28, "Non Applicable hunt chan block 6", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.06", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 41, "", 56, 4, "9999", netwk2[0] + 30, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 41, "7", 49, 4, "9999", netwk2[0] + 32, "Non Applicable hunt chan block 7", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.07", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 41, "", 56, 4, "9999", netwk2[0] + 34, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 11, 41, "8", 49, 4, "9999", netwk2[0] + 36, "Non Applicable hunt chan block 8", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.08", nullptr, nullptr, nullptr},
    {FT_INT16, 11, 41, "", 56, 4, "9999", netwk2[0] + 38, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 12, 41, "9", 49, 4, "9999", netwk2[0] + 40, "Non Applicable hunt chan block 9", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.09", nullptr, nullptr, nullptr},
    {FT_INT16, 12, 41, "", 56, 4, "9999", netwk2[0] + 42, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {FT_INT16, 13, 41, "10", 49, 4, "9999", netwk2[0] + 44, "Non Applicable hunt chan block 10", 2, edit, shown, nullptr, nullptr, {fld_validate_25_a, nullptr, nullptr, nullptr, fld_help_25_a}, extnd_decl_1, nullptr, 'B', "25.10", nullptr, nullptr, nullptr},
    {FT_INT16, 13, 41, "", 56, 4, "9999", netwk2[0] + 46, "", 2, edit, shown, nullptr, nullptr, {fld_validate_25_b, nullptr, nullptr, nullptr, fld_help_25_b}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr},
    {},
};

// Page 7: 32 normal hunt channels of two fields, 1 to 16 on rows 1 to 16 on the left
// and 17 to 32 on the same rows on the right; the entries are 4 bytes apart.
constexpr int hunt_channels = 32;
constexpr numbered_texts<hunt_channels, 24> hunt_prompts{"Normal Hunt Channel ", 1, ":", " :"};

constexpr std::array<field_spec, 2 * hunt_channels + 1> normal_hunt_page() {
  std::array<field_spec, 2 * hunt_channels + 1> t{};
  for (int i = 0; i < hunt_channels; ++i) {
    const bool left = i < hunt_channels / 2;
    const int16_t row = i16(1 + i % (hunt_channels / 2));
    const int16_t prompt_col = left ? 3 : 44;
    const int16_t col = left ? 28 : 69;
    uint8_t* entry = netwk[0] + 38 + 4 * i;
    field_spec* f = &t[2 * i];
    f[0] = {FT_TEXT, row, prompt_col, hunt_prompts.text[i], col, 1, "!", entry, "", 1, edit, shown, nullptr, nullptr, {fld_validate_21_a, nullptr, nullptr, nullptr, fld_help_21_a, cancel_fct}, nullptr, nullptr, 'B', "", nullptr, nullptr, nullptr};
    f[1] = {FT_INT16, row, prompt_col, "", i16(col + 2), 4, "9999", entry + 2, "", 1, edit, shown, nullptr, nullptr, {fld_validate_21_b, nullptr, nullptr, nullptr, fld_help_21_b, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr};
    set_item(f[0], 21, i + 1);
  }
  return t;
}

constinit const auto fields_on_form_7 = normal_hunt_page();

constinit const field_spec fields_on_form_8[] = {
    {FT_INT16, 1, 5, "TC", 33, 3, "999", netwk[0] + 208, "", 1, edit, shown, nullptr, nullptr, {fld_validate_tc, nullptr, nullptr, nullptr, fld_help_53, cancel_fct}, nullptr, nullptr, 'B', "53", nullptr, nullptr, nullptr},
    {FT_INT16, 2, 5, "TD", 34, 2, "99", netwk[0] + 210, "", 1, edit, shown, nullptr, nullptr, {fld_validate_td, nullptr, nullptr, nullptr, fld_help_54, cancel_fct}, nullptr, nullptr, 'B', "54", nullptr, nullptr, nullptr},
    {FT_INT16, 3, 5, "TJ", 34, 2, "99", netwk[0] + 212, "", 1, edit, shown, nullptr, nullptr, {fld_validate_tj_tt, nullptr, nullptr, nullptr, fld_help_55, cancel_fct}, nullptr, nullptr, 'B', "55", nullptr, nullptr, nullptr},
    {FT_INT16, 4, 5, "TN", 34, 2, "99", netwk[0] + 214, "", 1, edit, shown, nullptr, nullptr, {fld_validate_tn_ts, nullptr, nullptr, nullptr, fld_help_56, cancel_fct}, nullptr, nullptr, 'B', "56", nullptr, nullptr, nullptr},
    {FT_INT16, 5, 5, "TS", 34, 2, "99", netwk[0] + 216, "", 1, edit, shown, nullptr, nullptr, {fld_validate_tn_ts, nullptr, nullptr, nullptr, fld_help_57, cancel_fct}, nullptr, nullptr, 'B', "57", nullptr, nullptr, nullptr},
    {FT_INT16, 6, 5, "TT", 34, 2, "99", netwk[0] + 218, "", 1, edit, shown, nullptr, nullptr, {fld_validate_tj_tt, nullptr, nullptr, nullptr, fld_help_58, cancel_fct}, nullptr, nullptr, 'B', "58", nullptr, nullptr, nullptr},
    {FT_INT16, 7, 5, "TA", 33, 3, "999", netwk[0] + 220, "", 1, edit, shown, nullptr, nullptr, {fld_validate_t, nullptr, nullptr, nullptr, fld_help_t, cancel_fct}, nullptr, nullptr, 'B', "81", nullptr, nullptr, nullptr},
    {FT_INT16, 8, 5, "TB", 33, 3, "999", netwk[0] + 222, "", 1, edit, shown, nullptr, nullptr, {fld_validate_t, nullptr, nullptr, nullptr, fld_help_t, cancel_fct}, nullptr, nullptr, 'B', "82", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 5, "TI", 33, 3, "999", netwk[0] + 224, "", 1, edit, shown, nullptr, nullptr, {fld_validate_t, nullptr, nullptr, nullptr, fld_help_t, cancel_fct}, nullptr, nullptr, 'B', "83", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 5, "TP", 33, 3, "999", netwk[0] + 226, "", 1, edit, shown, nullptr, nullptr, {fld_validate_t, nullptr, nullptr, nullptr, fld_help_t, cancel_fct}, nullptr, nullptr, 'B', "84", nullptr, nullptr, nullptr},
    {FT_INT16, 11, 5, "TW", 33, 3, "999", netwk[0] + 228, "", 1, edit, shown, nullptr, nullptr, {fld_validate_t, nullptr, nullptr, nullptr, fld_help_t, cancel_fct}, nullptr, nullptr, 'B', "85", nullptr, nullptr, nullptr},
    {FT_INT16, 12, 5, "NT", 32, 4, "9999", netwk[0] + 230, "", 1, edit, shown, nullptr, nullptr, {fld_validate_nt, nullptr, nullptr, nullptr, fld_help_47, cancel_fct}, nullptr, nullptr, 'B', "47", nullptr, nullptr, nullptr},
    {FT_INT16, 13, 5, "Default Call Time Limit", 33, 3, "999", netwk[0] + 232, "", 1, edit, shown, nullptr, nullptr, {fld_validate_71, nullptr, nullptr, nullptr, fld_help_71, cancel_fct}, nullptr, nullptr, 'B', "71", nullptr, nullptr, nullptr},
    {},
};

// Page 9: the continuous and shared values of NC1 to NX2 are items of their own.
constinit const field_spec fields_on_form_9[] = {
    {FT_INT16, 1, 5, "NC1", 33, 3, "999", netwk[0] + 244, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_45, cancel_fct}, nullptr, nullptr, 'B', "45.01", nullptr, nullptr, nullptr},
    {FT_INT16, 1, 5, "", 48, 3, "999", netwk[0] + 246, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_45, cancel_fct}, nullptr, nullptr, 'B', "45.02", nullptr, nullptr, nullptr},
    {FT_INT16, 2, 5, "NC2", 33, 3, "999", netwk[0] + 248, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_46, cancel_fct}, nullptr, nullptr, 'B', "46.01", nullptr, nullptr, nullptr},
    {FT_INT16, 2, 5, "", 48, 3, "999", netwk[0] + 250, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_46, cancel_fct}, nullptr, nullptr, 'B', "46.02", nullptr, nullptr, nullptr},
    {FT_INT16, 3, 5, "NV", 33, 3, "999", netwk[0] + 252, "", 1, edit, shown, nullptr, nullptr, {fld_validate_nv, nullptr, nullptr, nullptr, fld_help_48, cancel_fct}, nullptr, nullptr, 'B', "48.01", nullptr, nullptr, nullptr},
    {FT_INT16, 3, 5, "", 48, 3, "999", netwk[0] + 254, "", 1, edit, shown, nullptr, nullptr, {fld_validate_nv, nullptr, nullptr, nullptr, fld_help_48, cancel_fct}, nullptr, nullptr, 'B', "48.02", nullptr, nullptr, nullptr},
    {FT_INT16, 4, 5, "NX1", 33, 3, "999", netwk[0] + 256, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_49, cancel_fct}, nullptr, nullptr, 'B', "49.01", nullptr, nullptr, nullptr},
    {FT_INT16, 4, 5, "", 48, 3, "999", netwk[0] + 258, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_49, cancel_fct}, nullptr, nullptr, 'B', "49.02", nullptr, nullptr, nullptr},
    {FT_INT16, 5, 5, "NX2", 33, 3, "999", netwk[0] + 260, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_50, cancel_fct}, nullptr, nullptr, 'B', "50.01", nullptr, nullptr, nullptr},
    {FT_INT16, 5, 5, "", 48, 3, "999", netwk[0] + 262, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_50, cancel_fct}, nullptr, nullptr, 'B', "50.02", nullptr, nullptr, nullptr},
    {FT_INT16, 6, 5, "NZ1", 33, 3, "999", netwk[0] + 264, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_51, cancel_fct}, nullptr, nullptr, 'B', "51", nullptr, nullptr, nullptr},
    {FT_INT16, 7, 5, "NZ2", 33, 3, "999", netwk[0] + 266, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_52, cancel_fct}, nullptr, nullptr, 'B', "52", nullptr, nullptr, nullptr},
    {FT_INT16, 8, 5, "ND1", 33, 3, "999", netwk[0] + 268, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_n, cancel_fct}, nullptr, nullptr, 'B', "75", nullptr, nullptr, nullptr},
    {FT_INT16, 9, 5, "ND2", 33, 3, "999", netwk[0] + 270, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_n, cancel_fct}, nullptr, nullptr, 'B', "76", nullptr, nullptr, nullptr},
    {FT_INT16, 10, 5, "NE", 33, 3, "999", netwk[0] + 272, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_n, cancel_fct}, nullptr, nullptr, 'B', "77", nullptr, nullptr, nullptr},
    {FT_INT16, 11, 5, "NW", 33, 3, "999", netwk[0] + 274, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_n, cancel_fct}, nullptr, nullptr, 'B', "78", nullptr, nullptr, nullptr},
    {FT_INT16, 12, 5, "NR", 33, 3, "999", netwk[0] + 276, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_n, cancel_fct}, nullptr, nullptr, 'B', "79", nullptr, nullptr, nullptr},
    {FT_INT16, 13, 5, "NI", 33, 3, "999", netwk[0] + 278, "", 1, edit, shown, nullptr, nullptr, {fld_validate_n, nullptr, nullptr, nullptr, fld_help_n, cancel_fct}, nullptr, nullptr, 'B', "80", nullptr, nullptr, nullptr},
    {},
};

// Page 10: the hidden radio type, the channel spacing and 20 channel blocks of four
// fields; block n is block 1 moved down n - 1 rows, its data 20 bytes further on.
constexpr int channel_blocks = 20;
constexpr numbered_texts<channel_blocks, 3> block_prompts{"", 1};
constexpr numbered_texts<channel_blocks, 27> block_log_names{"Channel frequency block ", 1};

constexpr std::array<field_spec, 2 + 4 * channel_blocks + 1> channel_frequency_page() {
  std::array<field_spec, 2 + 4 * channel_blocks + 1> t{};
  t[0] = {FT_INT16, 0, 0, nullptr, 0, 0, nullptr, unit[0] + 14, "", 1, 0, 0, nullptr, nullptr, {}, nullptr, nullptr, 'R', "93", nullptr, nullptr, nullptr};
  t[1] = {FT_DOUBLE, 2, 5, "Channel Spacing", 21, 6, nullptr, netwk[0] + 290, "", 1, edit, shown, nullptr, nullptr, {fld_validate_87, nullptr, nullptr, nullptr, fld_help_87, cancel_fct}, nullptr, nullptr, 'B', "87", nullptr, nullptr, nullptr};
  for (int b = 0; b < channel_blocks; ++b) {
    const int16_t row = i16(6 + b);
    uint8_t* block = netwk[0] + 298 + 20 * b;
    field_spec* f = &t[2 + 4 * b];
    f[0] = {FT_INT16, row, 9, block_prompts.text[b], 20, 4, "9999", block + 0, block_log_names.text[b], 1, edit, shown, nullptr, nullptr, {fld_validate_86_a, nullptr, nullptr, nullptr, fld_help_86_a, cancel_fct}, extnd_decl_1, fill_in_channel_no, 'B', "", nullptr, nullptr, nullptr};
    f[1] = {FT_INT16, row, 9, "", 25, 4, "9999", block + 2, "", 1, edit, shown, nullptr, nullptr, {fld_validate_86_b, nullptr, nullptr, nullptr, fld_help_86_b, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr};
    f[2] = {FT_DOUBLE, row, 9, "", 42, 8, nullptr, block + 4, "", 1, edit, shown, nullptr, nullptr, {b == 0 ? fld_validate_86_c1 : fld_validate_86_c, nullptr, nullptr, nullptr, fld_help_86_c, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr};
    f[3] = {FT_DOUBLE, row, 9, "", 57, 8, nullptr, block + 12, "", 1, edit, shown, nullptr, nullptr, {b == 0 ? fld_validate_86_d1 : fld_validate_86_d, nullptr, nullptr, nullptr, fld_help_86_d, cancel_fct}, extnd_decl_1, nullptr, 'N', "", nullptr, nullptr, nullptr};
    set_item(f[0], 86, b + 1);
  }
  return t;
}

constinit const auto fields_on_form_10 = channel_frequency_page();

const fixed_string_spec fixed_strings_on_form_1[] = {
    {5, 33, text_attr, "Number  Prefix/Ident (MPT 1327 Format)"},
    {12, 70, text_attr, "-"},
    {13, 70, text_attr, "-"},
    {},
};

const fixed_string_spec fixed_strings_on_form_2[] = {
    {1, 23, text_attr, "Type  Prefix/Fleet/Ident   Prefix/Ident (in MPT 1327)"},
    {2, 23, text_attr, "       Num  / Num / Num          /      (   Format  )"},
    {},
};

const fixed_string_spec fixed_strings_on_form_3[] = {
    {1, 29, text_attr, "Type      Code"},
    {},
};

const fixed_string_spec fixed_strings_on_form_5[] = {
    {12, 5, text_attr, "System BCAST message"},
    {13, 39, text_attr, "[sec]"},
    {15, 5, text_attr, "Call accepted for call-back"},
    {},
};

const fixed_string_spec fixed_strings_on_form_6[] = {
    {6, 5, text_attr, "Non Applicable Hunt Channels"},
    {8, 5, text_attr, "Block no.       channels"},
    {8, 37, text_attr, "Block no.       channels"},
    {9, 22, text_attr, "-"}, {10, 22, text_attr, "-"}, {11, 22, text_attr, "-"},
    {12, 22, text_attr, "-"}, {13, 22, text_attr, "-"},
    {9, 54, text_attr, "-"}, {10, 54, text_attr, "-"}, {11, 54, text_attr, "-"},
    {12, 54, text_attr, "-"}, {13, 54, text_attr, "-"},
    {},
};

const fixed_string_spec fixed_strings_on_form_8[] = {
    {1, 37, text_attr, "[sec]"},
    {3, 37, text_attr, "[sec]"},
    {4, 37, text_attr, "[sec]"},
    {5, 37, text_attr, "[sec]"},
    {6, 37, text_attr, "[sec]"},
    {2, 37, text_attr, "[min]"},
    {12, 37, text_attr, "bit periods"},
    {},
};

const fixed_string_spec fixed_strings_on_form_9[] = {
    {1, 37, text_attr, "cont"}, {1, 52, text_attr, "shared"},
    {2, 37, text_attr, "cont"}, {2, 52, text_attr, "shared"},
    {3, 37, text_attr, "cont"}, {3, 52, text_attr, "shared"},
    {4, 37, text_attr, "cont"}, {4, 52, text_attr, "shared"},
    {5, 37, text_attr, "cont"}, {5, 52, text_attr, "shared"},
    {},
};

const fixed_string_spec fixed_strings_on_form_10[] = {
    {2, 28, text_attr, "[kHz]"},
    {4, 5, text_attr, "Channel Block    Channel   Frequency of first channel in Block [MHz]"},
    {5, 5, text_attr, "  Number         Numbers               Rx             Tx"},
    {6, 24, text_attr, "-"}, {7, 24, text_attr, "-"}, {8, 24, text_attr, "-"}, {9, 24, text_attr, "-"},
    {10, 24, text_attr, "-"}, {11, 24, text_attr, "-"}, {12, 24, text_attr, "-"}, {13, 24, text_attr, "-"},
    {14, 24, text_attr, "-"}, {15, 24, text_attr, "-"}, {16, 24, text_attr, "-"}, {17, 24, text_attr, "-"},
    {18, 24, text_attr, "-"}, {19, 24, text_attr, "-"}, {20, 24, text_attr, "-"}, {21, 24, text_attr, "-"},
    {22, 24, text_attr, "-"}, {23, 24, text_attr, "-"}, {24, 24, text_attr, "-"}, {25, 24, text_attr, "-"},
    {},
};

constexpr int max_count = 10000;

template <typename T, typename End>
int16_t count_entries(const T* table, End is_end) {
  int n = 0;
  while (n < max_count && !is_end(table[n])) ++n;
  return i16(n);
}

}  // namespace

// group, fields, field count, fixed texts, fixed text count, page callbacks (start,
// completion check, accepted 1, accepted 2, refused, abort)
constinit form_spec form_specs[page_count + 1] = {
    {GROUP_UNIT, fields_on_form_1, 0, fixed_strings_on_form_1, 0, {}},
    {GROUP_UNIT, fields_on_form_2.data(), 0, fixed_strings_on_form_2, 0, {}},
    {GROUP_UNIT, fields_on_form_3, 0, fixed_strings_on_form_3, 0, {}},
    {GROUP_FLEET, fields_on_form_4, 0, nullptr, 0, {}},
    {GROUP_NETWORK, fields_on_form_5, 0, fixed_strings_on_form_5, 0, {}},
    {GROUP_NETWORK, fields_on_form_6, 0, fixed_strings_on_form_6, 0, {nullptr, tra_validate_25}},
    {GROUP_NETWORK, fields_on_form_7.data(), 0, nullptr, 0, {}},
    {GROUP_NETWORK, fields_on_form_8, 0, fixed_strings_on_form_8, 0, {}},
    {GROUP_NETWORK, fields_on_form_9, 0, fixed_strings_on_form_9, 0, {}},
    {GROUP_NETWORK, fields_on_form_10.data(), 0, fixed_strings_on_form_10, 0, {nullptr, tra_freq_val_86}},
    {},
};

const char* const form_titles[page_count] = {
    "Unit Identities Page",
    "Single Digit Call Numbers Page",
    "Acquisition Authorisation Page",
    "Fleet Identities Page",
    "Network Identity Page",
    "Network Hunt Page",
    "Normal Hunt Page",
    "Network Timeouts Page",
    "Error Parameter Page",
    "Channel Frequency Page",
};
// clang-format on

void calc_fields_and_strings() {
  for (form_spec* page = form_specs; page->fields != nullptr; ++page) {
    page->field_count =
        count_entries(page->fields, [](const field_spec& f) { return f.data == nullptr; });
    page->text_count =
        page->texts == nullptr ? 0 : count_entries(page->texts, [](const fixed_string_spec& t) {
          return t.text == nullptr;
        });
  }
}
