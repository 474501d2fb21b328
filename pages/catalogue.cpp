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

constexpr int16_t text_attr = 20;

// Stops the build when a table breaks a rule: a throw is not a constant expression.
constexpr void require(bool ok) {
  if (!ok) throw "catalogue row";
}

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

// Item codes "<item>.<entry>" with two-digit entries from 1, as in "10.01".
template <std::size_t N>
struct item_codes {
  char text[N][9] = {};

  constexpr explicit item_codes(int item) {
    for (std::size_t i = 0; i < N; ++i) {
      std::size_t at = append_number(text[i], 0, item, 1);
      at = append_text(text[i], at, ".");
      append_number(text[i], at, static_cast<int>(i) + 1, 2);
    }
  }
};

template <typename T>
constexpr int16_t i16(T v) {
  return static_cast<int16_t>(v);
}

// One row of a field table by member name. What a row leaves out is 0, null or
// empty, except that a field continues the item before it (no item code) and
// leaves the page on ESC.
struct field_row {
  int16_t type;
  int16_t row = 0;
  int16_t prompt_col = 0;
  const char* prompt = "";
  int16_t field_col = 0;
  int16_t width = 0;  // positions when there is no picture
  const char* picture = nullptr;
  record_place place = {};
  const char* log_name = "";
  rule_fn rule = nullptr;
  form_fn help = nullptr;
  form_fn esc = cancel_fct;
  define_fn define = nullptr;
  form_fn entry = nullptr;
  const char* item = "";
};

constexpr field_spec make_field(const field_row& r, uint8_t dflags, uint8_t eflags,
                                FieldCallbacks callbacks) {
  field_spec f{.type = r.type,
               .row = r.row,
               .prompt_col = r.prompt_col,
               .prompt = r.prompt,
               .field_col = r.field_col,
               .width = r.width,
               .picture = r.picture,
               .place = r.place,
               .log_name = r.log_name,
               .dflags = dflags,
               .eflags = eflags,
               .keys = nullptr,
               .key_arg = nullptr,
               .callbacks = callbacks,
               .rule = r.rule,
               .define = r.define,
               .entry = r.entry,
               .item = {}};
  const std::string_view item = r.item;
  require(item.size() < sizeof f.item);
  append_text(f.item, 0, item);
  return f;
}

// The three ways a field is shown. An edit field (E) is enterable and active and
// shows its value. A display field (D) only shows its value, and a hidden one (H)
// is neither shown nor entered; never entered, neither takes field callbacks.
constexpr field_spec edit(const field_row& r) {
  return make_field(r, DF_ENTERABLE | DF_ACTIVE, EF_SHOWCUR,
                    {.help = r.help, .esc = r.esc});
}
constexpr field_spec display(const field_row& r) {
  require(!r.rule && !r.help && r.esc == cancel_fct && !r.entry);
  return make_field(r, 0, EF_SHOWCUR, {});
}
constexpr field_spec hidden(const field_row& r) {
  require(!r.rule && !r.help && r.esc == cancel_fct && !r.entry);
  return make_field(r, 0, 0, {});
}

// A table of N fields, filled in order, and its end entry.
template <std::size_t N>
struct field_table {
  std::array<field_spec, N + 1> rows{};
  std::size_t used = 0;

  constexpr void add(const field_spec& f) { rows.at(used++) = f; }
  constexpr std::array<field_spec, N + 1> done() const {
    require(used == N);
    return rows;
  }
};

// Page 1: the radio's identity, its group addresses, call restrictions and
// services. The first three fields and the word after them are item 43.
constexpr int group_addresses = unit_field::group_addresses.count;
constexpr numbered_texts<group_addresses, 20> group_address_prompts{"Own Group Address ", 1};
constexpr item_codes<group_addresses> group_address_items{3};

constexpr auto unit_identities_page() {
  field_table<30> t;
  t.add(display({
      .type = FT_INT16,
      .row = 1,
      .prompt_col = 3,
      .prompt = "Manufacturer Code",
      .field_col = 36,
      .width = 3,
      .place = unit_record + unit_field::manufacturer_code,
      .item = "43",
  }));
  t.add(display({.type = FT_INT16,
                 .row = 2,
                 .prompt_col = 3,
                 .prompt = "Model Code",
                 .field_col = 37,
                 .width = 2,
                 .place = unit_record + unit_field::model_code}));
  t.add(display({.type = FT_INT32,
                 .row = 3,
                 .prompt_col = 3,
                 .prompt = "Serial Number",
                 .field_col = 33,
                 .width = 6,
                 .place = unit_record + unit_field::serial_number}));
  t.add(hidden(
      {.type = FT_INT16, .prompt = nullptr, .place = unit_record + unit_field::identity_word}));
  t.add(edit({
      .type = FT_INT16,
      .row = 6,
      .prompt_col = 3,
      .prompt = "Own Individual Number",
      .field_col = 36,
      .width = 3,
      .picture = "999",
      .place = unit_record + unit_field::own_indiv,
      .rule = fld_validate_2,
      .help = fld_help_2,
      .item = "2",
  }));
  for (int k = 0; k < group_addresses; ++k) {
    const int16_t row = i16(7 + k);
    const record_place address = unit_record + unit_field::group_addresses.entry(k);
    t.add(edit({
        .type = FT_INT16,
        .row = row,
        .prompt_col = 3,
        .prompt = group_address_prompts.text[k],
        .field_col = 36,
        .width = 3,
        .picture = "999",
        .place = address + unit_field::group_address::number,
        .rule = fld_validate_3_a,
        .help = fld_help_3_a,
        .define = extnd_decl_1,
        .item = group_address_items.text[k],
    }));
    t.add(edit({.type = FT_INT16,
                .row = row,
                .prompt_col = 3,
                .field_col = 44,
                .width = 3,
                .picture = "999",
                .place = address + unit_field::group_address::mpt_prefix,
                .rule = fld_validate_3_b,
                .help = fld_help_3_b,
                .define = extnd_decl_1}));
    t.add(edit({.type = FT_INT16,
                .row = row,
                .prompt_col = 3,
                .field_col = 47,
                .width = 5,
                .picture = "/9999",
                .place = address + unit_field::group_address::mpt_ident,
                .rule = fld_validate_3_c,
                .help = fld_help_3_c,
                .define = extnd_decl_1}));
  }
  t.add(edit({.type = FT_YESNO,
              .row = 12,
              .prompt_col = 3,
              .prompt = "Restrict indiv calls",
              .field_col = 25,
              .width = 1,
              .picture = "!",
              .place = unit2_record + unit2_field::restrict_indiv}));
  t.add(edit({
      .type = FT_INT16,
      .row = 12,
      .prompt_col = 33,
      .prompt = "Lowest - Highest indiv numbers",
      .field_col = 66,
      .width = 3,
      .picture = "999",
      .place = unit2_record + unit2_field::lowest_indiv,
      .rule = fld_validate_88,
      .help = fld_help_88,
      .entry = fldset_88,
      .item = "88",
  }));
  t.add(edit({
      .type = FT_INT16,
      .row = 12,
      .prompt_col = 33,
      .field_col = 72,
      .width = 3,
      .picture = "999",
      .place = unit2_record + unit2_field::highest_indiv,
      .rule = fld_validate_99,
      .help = fld_help_99,
      .entry = fldset_99,
      .item = "99",
  }));
  t.add(edit({.type = FT_YESNO,
              .row = 13,
              .prompt_col = 3,
              .prompt = "Restrict group calls",
              .field_col = 25,
              .width = 1,
              .picture = "!",
              .place = unit2_record + unit2_field::restrict_group}));
  t.add(edit({
      .type = FT_INT16,
      .row = 13,
      .prompt_col = 33,
      .prompt = "Lowest - Highest group numbers",
      .field_col = 66,
      .width = 3,
      .picture = "999",
      .place = unit2_record + unit2_field::lowest_group,
      .rule = fld_validate_89,
      .help = fld_help_89,
      .entry = fldset_89,
      .item = "89",
  }));
  t.add(edit({
      .type = FT_INT16,
      .row = 13,
      .prompt_col = 33,
      .field_col = 72,
      .width = 3,
      .picture = "999",
      .place = unit2_record + unit2_field::highest_group,
      .rule = fld_validate_100,
      .help = fld_help_100,
      .entry = fldset_100,
      .item = "100",
  }));
  t.add(edit({
      .type = FT_YESNO,
      .row = 15,
      .prompt_col = 3,
      .prompt = "Despatcher mobile",
      .field_col = 25,
      .width = 1,
      .picture = "!",
      .place = unit2_record + unit2_field::despatcher_mobile,
      .item = "102",
  }));
  t.add(edit({
      .type = FT_INT16,
      .row = 16,
      .prompt_col = 3,
      .prompt = "Call Queue size",
      .field_col = 25,
      .width = 2,
      .picture = "99",
      .place = unit_record + unit_field::queue_size,
      .rule = fld_validate_105,
      .help = fld_help_105,
      .entry = fldset_105,
      .item = "105",
  }));
  t.add(edit({.type = FT_YESNO,
              .row = 17,
              .prompt_col = 3,
              .prompt = "Direct despatcher calls allowed",
              .field_col = 36,
              .width = 1,
              .picture = "!",
              .place = unit2_record + unit2_field::direct_despatcher_calls}));
  t.add(edit({
      .type = FT_TEXT,
      .row = 15,
      .prompt_col = 45,
      .prompt = "Radio Unit Control Category",
      .field_col = 74,
      .width = 1,
      .picture = "!",
      .place = unit_record + unit_field::control_category,
      .rule = fld_validate_20,
      .help = fld_help_20,
      .item = "20",
  }));
  t.add(edit({.type = FT_YESNO,
              .row = 16,
              .prompt_col = 45,
              .prompt = "PSTN calls allowed",
              .field_col = 74,
              .width = 1,
              .picture = "!",
              .place = unit_record + unit_field::pstn_calls,
              .help = help_pstn}));
  t.add(hidden({
      .type = FT_INT16,
      .prompt = nullptr,
      .place = unit2_record + unit2_field::item_95_value,
      .item = "95",
  }));
  t.add(hidden({.type = FT_INT16,
                .prompt = nullptr,
                .place = unit2_record + unit2_field::unused_word}));
  return t.done();
}

constexpr auto fields_on_form_1 = unit_identities_page();

// Page 2: ten presets of six fields; preset k is preset 0 moved down k rows.
constexpr int presets = unit_field::presets.count;
constexpr numbered_texts<presets, 16> preset_prompts{"Preset Number ", 0};
constexpr item_codes<presets> preset_items{10};

constexpr auto single_digit_call_page() {
  field_table<6 * presets> t;
  for (int k = 0; k < presets; ++k) {
    const int16_t row = i16(3 + k);
    const record_place preset = unit_record + unit_field::presets.entry(k);
    // One of the preset's five numbers, all further values of its item.
    const auto number = [&](std::size_t member, int16_t col, int16_t width, const char* picture,
                            rule_fn validate, form_fn help) {
      t.add(edit({.type = FT_INT16,
                  .row = row,
                  .prompt_col = 5,
                  .field_col = col,
                  .width = width,
                  .picture = picture,
                  .place = preset + member,
                  .rule = validate,
                  .help = help,
                  .define = extnd_decl_1}));
    };
    t.add(edit({
        .type = FT_TEXT,
        .row = row,
        .prompt_col = 5,
        .prompt = preset_prompts.text[k],
        .field_col = 25,
        .width = 2,
        .picture = "!!",
        .place = unit2_record + unit2_field::call_types.entry(k),
        .rule = fld_validate_10,
        .help = fld_help_10,
        .define = extnd_decl_1,
        .item = preset_items.text[k],
    }));
    number(unit_field::preset::prefix, 32, 3, "999", fld_validate_10_a, fld_help_10_a);
    number(unit_field::preset::fleet_number, 35, 6, "/9999/", fld_validate_10_b, fld_help_10_b);
    number(unit_field::preset::number, 41, 3, "999", fld_validate_10_c, fld_help_10_c);
    number(unit_field::preset::mpt_prefix, 53, 3, "999", fld_validate_10_d, fld_help_10_d);
    number(unit_field::preset::mpt_ident, 56, 5, "/9999", fld_validate_10_e, fld_help_10_e);
  }
  return t.done();
}

constexpr auto fields_on_form_2 = single_digit_call_page();

// Page 3: authorisation k + 1 on row k + 2, then the home zone. The template of
// the first code field makes its width 1 irrelevant.
constexpr int shown_authorisations = 8;
constexpr numbered_texts<shown_authorisations, 16> authorisation_prompts{"Authorisation ", 1};
constexpr item_codes<shown_authorisations> authorisation_items{16};

constexpr auto acquisition_authorisation_page() {
  field_table<2 * shown_authorisations + 1> t;
  for (int k = 0; k < shown_authorisations; ++k) {
    const int16_t row = i16(2 + k);
    const record_place authorisation = unit_record + unit_field::authorisations.entry(k);
    t.add(edit({
        .type = FT_TEXT,
        .row = row,
        .prompt_col = 5,
        .prompt = authorisation_prompts.text[k],
        .field_col = 29,
        .width = 4,
        .picture = "!!!!",
        .place = authorisation + unit_field::authorisation::cover,
        .rule = fld_validate_16_a,
        .help = fld_help_16_a,
        .item = authorisation_items.text[k],
    }));
    t.add(edit({.type = FT_INT16,
                .row = row,
                .prompt_col = 5,
                .field_col = 39,
                .width = i16(k == 0 ? 1 : 3),
                .picture = "999",
                .place = authorisation + unit_field::authorisation::code,
                .rule = fld_validate_16_b,
                .help = fld_help_16_b}));
  }
  t.add(edit({
      .type = FT_INT16,
      .row = 11,
      .prompt_col = 5,
      .prompt = "Home Zone",
      .field_col = 39,
      .width = 3,
      .picture = "999",
      .place = unit_record + unit_field::home_zone,
      .rule = fld_validate_64,
      .help = fld_help_64,
      .item = "64",
  }));
  return t.done();
}

constexpr auto fields_on_form_3 = acquisition_authorisation_page();

// Page 4: the two-digit numbering flags and item 12 have no position on the page.
constexpr field_spec fields_on_form_4[] = {
    edit({
        .type = FT_INT16,
        .row = 2,
        .prompt_col = 5,
        .prompt = "Number Prefix",
        .field_col = 39,
        .width = 3,
        .picture = "999",
        .place = fleet_record + fleet_field::number_prefix,
        .rule = fld_validate_1,
        .help = fld_help_1,
        .item = "1",
    }),
    edit({
        .type = FT_INT16,
        .row = 3,
        .prompt_col = 5,
        .prompt = "Fleet Number",
        .field_col = 38,
        .width = 4,
        .picture = "9999",
        .place = fleet_record + fleet_field::fleet_number,
        .rule = fld_validate_4,
        .help = fld_help_4,
        .item = "4",
    }),
    display({
        .type = FT_YESNO,
        .prompt = nullptr,
        .place = fleet_record + fleet_field::two_digit_indiv,
        .item = "6",
    }),
    edit({
        .type = FT_INT16,
        .row = 4,
        .prompt_col = 5,
        .prompt = "Highest Indiv Number in fleet",
        .field_col = 39,
        .width = 3,
        .picture = "999",
        .place = fleet_record + fleet_field::highest_indiv,
        .rule = fld_validate_8,
        .help = fld_help_8,
        .item = "8",
    }),
    edit({
        .type = FT_INT16,
        .row = 5,
        .prompt_col = 5,
        .prompt = "Fleet Group Number",
        .field_col = 38,
        .width = 4,
        .picture = "9999",
        .place = fleet_record + fleet_field::group_number,
        .rule = fld_validate_5,
        .help = fld_help_5,
        .item = "5",
    }),
    display({
        .type = FT_YESNO,
        .prompt = nullptr,
        .place = fleet_record + fleet_field::two_digit_group,
        .item = "7",
    }),
    edit({
        .type = FT_INT16,
        .row = 6,
        .prompt_col = 5,
        .prompt = "Highest Group Number in fleet",
        .field_col = 39,
        .width = 3,
        .picture = "999",
        .place = fleet_record + fleet_field::highest_group,
        .rule = fld_validate_9,
        .help = fld_help_9,
        .item = "9",
    }),
    hidden({.type = FT_YESNO,
            .prompt = nullptr,
            .place = fleet_record + fleet_field::item_12_word,
            .item = "12"}),
    edit({
        .type = FT_INT16,
        .row = 8,
        .prompt_col = 5,
        .prompt = "Prime Despatcher Number",
        .field_col = 38,
        .width = 4,
        .picture = "9999",
        .place = fleet_record + fleet_field::prime_despatcher,
        .rule = fld_validate_13,
        .help = fld_help_13,
        .item = "13",
    }),
    edit({
        .type = FT_YESNO,
        .row = 10,
        .prompt_col = 5,
        .prompt = "Ptt Initiates Call",
        .field_col = 41,
        .width = 1,
        .picture = "!",
        .place = fleet_record + fleet_field::ptt_initiates_call,
        .help = fld_help_f,
        .item = "72",
    }),
    {},
};

// Page 5: the network identity, and the system broadcast values of netwk2.
constexpr field_spec fields_on_form_5[] = {
    edit({
        .type = FT_TEXT,
        .row = 2,
        .prompt_col = 5,
        .prompt = "Type of Network",
        .field_col = 37,
        .width = 1,
        .picture = "!",
        .place = netwk_record + netwk_field::network_type,
        .rule = fld_validate_19_a,
        .help = fld_help_19_a,
        .item = "19",
    }),
    edit({.type = FT_INT16,
          .row = 3,
          .prompt_col = 5,
          .prompt = "Network Identity Code",
          .field_col = 35,
          .width = 3,
          .picture = "999",
          .place = netwk_record + netwk_field::identity_code,
          .rule = fld_validate_19_b,
          .help = fld_help_19_b}),
    edit({
        .type = FT_INT16,
        .row = 4,
        .prompt_col = 5,
        .prompt = "Zone Field Length",
        .field_col = 37,
        .width = 1,
        .picture = "9",
        .place = netwk_record + netwk_field::zone_length,
        .rule = fld_validate_17_18,
        .help = fld_help_17,
        .item = "17",
    }),
    edit({
        .type = FT_INT16,
        .row = 5,
        .prompt_col = 5,
        .prompt = "Area Field Length",
        .field_col = 37,
        .width = 1,
        .picture = "9",
        .place = netwk_record + netwk_field::area_length,
        .rule = fld_validate_17_18,
        .help = fld_help_18,
        .item = "18",
    }),
    edit({
        .type = FT_INT16,
        .row = 6,
        .prompt_col = 5,
        .prompt = "Value in Info in RQR",
        .field_col = 33,
        .width = 5,
        .picture = "99999",
        .place = netwk_record + netwk_field::rqr_value,
        .rule = fld_validate_40,
        .help = fld_help_40,
        .item = "40",
    }),
    edit({
        .type = FT_INT16,
        .row = 8,
        .prompt_col = 5,
        .prompt = "No. of Pressel ON Messages",
        .field_col = 37,
        .width = 1,
        .picture = "9",
        .place = netwk2_record + netwk2_field::pressel_on_messages,
        .rule = fld_validate_96,
        .help = fld_help_96,
        .item = "96",
    }),
    edit({
        .type = FT_INT16,
        .row = 9,
        .prompt_col = 5,
        .prompt = "No. of Pressel OFF Messages",
        .field_col = 37,
        .width = 1,
        .picture = "9",
        .place = netwk2_record + netwk2_field::pressel_off_messages,
        .rule = fld_validate_96,
        .help = fld_help_96,
        .item = "97",
    }),
    edit({
        .type = FT_INT16,
        .row = 10,
        .prompt_col = 5,
        .prompt = "No. of Periodic Messages",
        .field_col = 37,
        .width = 1,
        .picture = "9",
        .place = netwk2_record + netwk2_field::periodic_messages,
        .rule = fld_validate_96,
        .help = fld_help_96,
        .item = "98",
    }),
    edit({
        .type = FT_INT16,
        .row = 13,
        .prompt_col = 5,
        .prompt = "Call Time Limit Units",
        .field_col = 36,
        .width = 2,
        .picture = "99",
        .place = netwk2_record + netwk2_field::call_time_units,
        .log_name = "Sys BCAST msg call time ltd units",
        .rule = fld_validate_101,
        .help = fld_help_101,
        .item = "101",
    }),
    edit({
        .type = FT_YESNO,
        .row = 16,
        .prompt_col = 5,
        .prompt = "(ACKB) facility supported",
        .field_col = 36,
        .width = 1,
        .picture = "!",
        .place = netwk_record + netwk_field::ackb_supported,
        .log_name = "Call-back facility supported",
        .help = fld_help_103,
        .item = "103",
    }),
    {},
};

// Page 6: the network's channels, the hidden item 22 field, then the ten
// non-applicable hunt channel blocks, 1 to 5 on the left and 6 to 10 on the right.
// The blocks take no ESC callback, so ESC in them does not leave the page.
constexpr int hunt_blocks = netwk2_field::hunt_blocks.count;
constexpr numbered_texts<channel_page::blocks, 3> block_numbers{"", 1};
constexpr numbered_texts<hunt_blocks, 34> hunt_block_log_names{"Non Applicable hunt chan block ",
                                                               1};
constexpr item_codes<hunt_blocks> hunt_block_items{25};

constexpr auto network_hunt_page() {
  field_table<5 + 2 * hunt_blocks> t;
  t.add(edit({
      .type = FT_INT16,
      .row = 1,
      .prompt_col = 5,
      .prompt = "Lowest Channel in Network",
      .field_col = 35,
      .width = 4,
      .picture = "9999",
      .place = netwk_record + netwk_field::lowest_channel,
      .rule = fld_validate_23,
      .help = fld_help_23,
      .item = "23",
  }));
  t.add(edit({
      .type = FT_INT16,
      .row = 2,
      .prompt_col = 5,
      .prompt = "Highest Channel in Network",
      .field_col = 35,
      .width = 4,
      .picture = "9999",
      .place = netwk_record + netwk_field::highest_channel,
      .rule = fld_validate_24,
      .help = fld_help_24,
      .item = "24",
  }));
  t.add(edit({
      .type = FT_YESNO,
      .row = 3,
      .prompt_col = 5,
      .prompt = "Suppress Comprehensive Hunt",
      .field_col = 38,
      .width = 1,
      .picture = "!",
      .place = netwk_record + netwk_field::suppress_hunt,
      .help = fld_help_f,
      .item = "31",
  }));
  t.add(hidden({
      .type = FT_INT16,
      .row = 4,
      .prompt_col = 5,
      .field_col = 35,
      .picture = "",
      .place = netwk_record + netwk_field::hunt_channel_count,
      .item = "22",
  }));
  t.add(edit({
      .type = FT_INT16,
      .row = 4,
      .prompt_col = 5,
      .prompt = "Revalidation Hunt Time",
      .field_col = 35,
      .width = 4,
      .picture = "9999",
      .place = netwk_record + netwk_field::revalidation_time,
      .rule = fld_validate_107,
      .help = fld_help_107,
      .item = "107",
  }));
  for (int k = 0; k < hunt_blocks; ++k) {
    const bool left = k < hunt_blocks / 2;
    const int16_t row = i16(9 + k % (hunt_blocks / 2));
    const int16_t prompt_col = left ? 9 : 41;
    const int16_t col = left ? 17 : 49;
    const record_place block = netwk2_record + netwk2_field::hunt_blocks.entry(k);
    t.add(edit({
        .type = FT_INT16,
        .row = row,
        .prompt_col = prompt_col,
        .prompt = block_numbers.text[k],
        .field_col = col,
        .width = 4,
        .picture = "9999",
        .place = block + netwk2_field::hunt_block::lowest,
        .log_name = hunt_block_log_names.text[k],
        .rule = fld_validate_25_a,
        .help = fld_help_25_a,
        .esc = nullptr,
        .define = extnd_decl_1,
        .item = hunt_block_items.text[k],
    }));
    t.add(edit({.type = FT_INT16,
                .row = row,
                .prompt_col = prompt_col,
                .field_col = i16(col + 7),
                .width = 4,
                .picture = "9999",
                .place = block + netwk2_field::hunt_block::highest,
                .rule = fld_validate_25_b,
                .help = fld_help_25_b,
                .esc = nullptr,
                .define = extnd_decl_1}));
  }
  return t.done();
}

constexpr auto fields_on_form_6 = network_hunt_page();

// Page 7: 32 normal hunt channels of two fields, 1 to 16 on rows 1 to 16 on the left
// and 17 to 32 on the same rows on the right.
constexpr int hunt_channels = netwk_field::normal_hunt.count;
constexpr numbered_texts<hunt_channels, 24> hunt_prompts{"Normal Hunt Channel ", 1, ":", " :"};
constexpr item_codes<hunt_channels> hunt_items{21};

constexpr auto normal_hunt_page() {
  field_table<2 * hunt_channels> t;
  for (int k = 0; k < hunt_channels; ++k) {
    const bool left = k < hunt_channels / 2;
    const int16_t row = i16(1 + k % (hunt_channels / 2));
    const int16_t prompt_col = left ? 3 : 44;
    const int16_t col = left ? 28 : 69;
    const record_place entry = netwk_record + netwk_field::normal_hunt.entry(k);
    t.add(edit({
        .type = FT_TEXT,
        .row = row,
        .prompt_col = prompt_col,
        .prompt = hunt_prompts.text[k],
        .field_col = col,
        .width = 1,
        .picture = "!",
        .place = entry + netwk_field::hunt_channel::type,
        .rule = fld_validate_21_a,
        .help = fld_help_21_a,
        .item = hunt_items.text[k],
    }));
    t.add(edit({.type = FT_INT16,
                .row = row,
                .prompt_col = prompt_col,
                .field_col = i16(col + 2),
                .width = 4,
                .picture = "9999",
                .place = entry + netwk_field::hunt_channel::channel,
                .rule = fld_validate_21_b,
                .help = fld_help_21_b,
                .define = extnd_decl_1}));
  }
  return t.done();
}

constexpr auto fields_on_form_7 = normal_hunt_page();

// Page 8: the timers, one item each. A timer of two digits stands one column further
// right than one of three.
struct timer_row {
  const char* prompt;
  std::size_t at;
  int16_t digits;
  rule_fn validate;
  form_fn help;
  const char* item;
};

constexpr field_spec timer(int16_t row, const timer_row& t) {
  constexpr const char* pictures[] = {"", "9", "99", "999", "9999"};
  return edit({
      .type = FT_INT16,
      .row = row,
      .prompt_col = 5,
      .prompt = t.prompt,
      .field_col = i16(36 - t.digits),
      .width = t.digits,
      .picture = pictures[t.digits],
      .place = netwk_record + t.at,
      .rule = t.validate,
      .help = t.help,
      .item = t.item,
  });
}

// prompt, record offset, digits, validate, help, item
constexpr timer_row timers[] = {
    {"TC", netwk_field::tc, 3, fld_validate_tc, fld_help_53, "53"},
    {"TD", netwk_field::td, 2, fld_validate_td, fld_help_54, "54"},
    {"TJ", netwk_field::tj, 2, fld_validate_tj_tt, fld_help_55, "55"},
    {"TN", netwk_field::tn, 2, fld_validate_tn_ts, fld_help_56, "56"},
    {"TS", netwk_field::ts, 2, fld_validate_tn_ts, fld_help_57, "57"},
    {"TT", netwk_field::tt, 2, fld_validate_tj_tt, fld_help_58, "58"},
    {"TA", netwk_field::ta, 3, fld_validate_t, fld_help_t, "81"},
    {"TB", netwk_field::tb, 3, fld_validate_t, fld_help_t, "82"},
    {"TI", netwk_field::ti, 3, fld_validate_t, fld_help_t, "83"},
    {"TP", netwk_field::tp, 3, fld_validate_t, fld_help_t, "84"},
    {"TW", netwk_field::tw, 3, fld_validate_t, fld_help_t, "85"},
    {"NT", netwk_field::nt, 4, fld_validate_nt, fld_help_47, "47"},
    {"Default Call Time Limit", netwk_field::call_time_limit, 3, fld_validate_71, fld_help_71,
     "71"},
};

// Timer k on row k + 1.
constexpr auto network_timeouts_page() {
  field_table<std::size(timers)> t;
  for (std::size_t k = 0; k < std::size(timers); ++k) t.add(timer(i16(k + 1), timers[k]));
  return t.done();
}

constexpr auto fields_on_form_8 = network_timeouts_page();

// Page 9: the error parameters of three digits, one a row. The continuous and the
// shared value of NC1 to NX2 are items of their own.
struct error_row {
  const char* prompt;
  std::size_t at;
  rule_fn validate;
  form_fn help;
  const char* item;
  const char* shared_item;  // null: the parameter has one value
};

// prompt, record offset, validate, help, item, item of the
// shared value
constexpr error_row error_parameters[] = {
    {"NC1", netwk_field::nc1, fld_validate_n, fld_help_45, "45.01", "45.02"},
    {"NC2", netwk_field::nc2, fld_validate_n, fld_help_46, "46.01", "46.02"},
    {"NV", netwk_field::nv, fld_validate_nv, fld_help_48, "48.01", "48.02"},
    {"NX1", netwk_field::nx1, fld_validate_n, fld_help_49, "49.01", "49.02"},
    {"NX2", netwk_field::nx2, fld_validate_n, fld_help_50, "50.01", "50.02"},
    {"NZ1", netwk_field::nz1, fld_validate_n, fld_help_51, "51", nullptr},
    {"NZ2", netwk_field::nz2, fld_validate_n, fld_help_52, "52", nullptr},
    {"ND1", netwk_field::nd1, fld_validate_n, fld_help_n, "75", nullptr},
    {"ND2", netwk_field::nd2, fld_validate_n, fld_help_n, "76", nullptr},
    {"NE", netwk_field::ne, fld_validate_n, fld_help_n, "77", nullptr},
    {"NW", netwk_field::nw, fld_validate_n, fld_help_n, "78", nullptr},
    {"NR", netwk_field::nr, fld_validate_n, fld_help_n, "79", nullptr},
    {"NI", netwk_field::ni, fld_validate_n, fld_help_n, "80", nullptr},
};

constexpr std::size_t error_value_count() {
  std::size_t values = 0;
  for (const error_row& e : error_parameters) values += e.shared_item ? 2 : 1;
  return values;
}

// Parameter k on row k + 1.
constexpr auto error_parameter_page() {
  field_table<error_value_count()> t;
  for (std::size_t k = 0; k < std::size(error_parameters); ++k) {
    const error_row& e = error_parameters[k];
    const auto value = [&](const char* prompt, int16_t col, std::size_t at, const char* item) {
      t.add(edit({
          .type = FT_INT16,
          .row = i16(k + 1),
          .prompt_col = 5,
          .prompt = prompt,
          .field_col = col,
          .width = 3,
          .picture = "999",
          .place = netwk_record + at,
          .rule = e.validate,
          .help = e.help,
          .item = item,
      }));
    };
    value(e.prompt, 33, e.at, e.item);
    if (e.shared_item) value("", 48, e.at + netwk_field::shared_value, e.shared_item);
  }
  return t.done();
}

constexpr auto fields_on_form_9 = error_parameter_page();

// Page 10: the hidden radio type, the channel spacing and the first 20 channel
// blocks of four fields; block k + 1 is on row k + 6.
constexpr int channel_blocks = channel_page::blocks;
constexpr numbered_texts<channel_blocks, 27> block_log_names{"Channel frequency block ", 1};
constexpr item_codes<channel_blocks> block_items{86};

constexpr auto channel_frequency_page() {
  field_table<channel_page::first_block_field + channel_page::block_fields * channel_blocks> t;
  t.add(hidden({
      .type = FT_INT16,
      .prompt = nullptr,
      .place = unit_record + unit_field::radio_type,
      .item = "93",
  }));
  t.add(edit({
      .type = FT_DOUBLE,
      .row = 2,
      .prompt_col = 5,
      .prompt = "Channel Spacing",
      .field_col = 21,
      .width = 6,
      .place = netwk_record + netwk_field::channel_spacing,
      .rule = fld_validate_87,
      .help = fld_help_87,
      .item = "87",
  }));
  for (int k = 0; k < channel_blocks; ++k) {
    const int16_t row = i16(6 + k);
    const record_place block = netwk_record + netwk_field::channel_blocks.entry(k);
    t.add(edit({
        .type = FT_INT16,
        .row = row,
        .prompt_col = 9,
        .prompt = block_numbers.text[k],
        .field_col = 20,
        .width = 4,
        .picture = "9999",
        .place = block + netwk_field::channel_block::first_channel,
        .log_name = block_log_names.text[k],
        .rule = fld_validate_86_a,
        .help = fld_help_86_a,
        .define = extnd_decl_1,
        .entry = fill_in_channel_no,
        .item = block_items.text[k],
    }));
    t.add(edit({.type = FT_INT16,
                .row = row,
                .prompt_col = 9,
                .field_col = 25,
                .width = 4,
                .picture = "9999",
                .place = block + netwk_field::channel_block::last_channel,
                .rule = fld_validate_86_b,
                .help = fld_help_86_b,
                .define = extnd_decl_1}));
    // Block 1's frequencies identify the radio type and have rules of their own.
    t.add(edit({.type = FT_DOUBLE,
                .row = row,
                .prompt_col = 9,
                .field_col = 42,
                .width = 8,
                .place = block + netwk_field::channel_block::rx_mhz,
                .rule = k == 0 ? fld_validate_86_c1 : fld_validate_86_c,
                .help = fld_help_86_c,
                .define = extnd_decl_1}));
    t.add(edit({.type = FT_DOUBLE,
                .row = row,
                .prompt_col = 9,
                .field_col = 57,
                .width = 8,
                .place = block + netwk_field::channel_block::tx_mhz,
                .rule = k == 0 ? fld_validate_86_d1 : fld_validate_86_d,
                .help = fld_help_86_d,
                .define = extnd_decl_1}));
  }
  return t.done();
}

constexpr auto fields_on_form_10 = channel_frequency_page();

constexpr fixed_string_spec fixed_strings_on_form_1[] = {
    {5, 33, text_attr, "Number  Prefix/Ident (MPT 1327 Format)"},
    {12, 70, text_attr, "-"},
    {13, 70, text_attr, "-"},
    {},
};

constexpr fixed_string_spec fixed_strings_on_form_2[] = {
    {1, 23, text_attr, "Type  Prefix/Fleet/Ident   Prefix/Ident (in MPT 1327)"},
    {2, 23, text_attr, "       Num  / Num / Num          /      (   Format  )"},
    {},
};

constexpr fixed_string_spec fixed_strings_on_form_3[] = {
    {1, 29, text_attr, "Type      Code"},
    {},
};

constexpr fixed_string_spec fixed_strings_on_form_5[] = {
    {12, 5, text_attr, "System BCAST message"},
    {13, 39, text_attr, "[sec]"},
    {15, 5, text_attr, "Call accepted for call-back"},
    {},
};

constexpr fixed_string_spec fixed_strings_on_form_6[] = {
    {6, 5, text_attr, "Non Applicable Hunt Channels"},
    {8, 5, text_attr, "Block no.       channels"},
    {8, 37, text_attr, "Block no.       channels"},
    {9, 22, text_attr, "-"},
    {10, 22, text_attr, "-"},
    {11, 22, text_attr, "-"},
    {12, 22, text_attr, "-"},
    {13, 22, text_attr, "-"},
    {9, 54, text_attr, "-"},
    {10, 54, text_attr, "-"},
    {11, 54, text_attr, "-"},
    {12, 54, text_attr, "-"},
    {13, 54, text_attr, "-"},
    {},
};

constexpr fixed_string_spec fixed_strings_on_form_8[] = {
    {1, 37, text_attr, "[sec]"},        {3, 37, text_attr, "[sec]"},
    {4, 37, text_attr, "[sec]"},        {5, 37, text_attr, "[sec]"},
    {6, 37, text_attr, "[sec]"},        {2, 37, text_attr, "[min]"},
    {12, 37, text_attr, "bit periods"}, {},
};

constexpr fixed_string_spec fixed_strings_on_form_9[] = {
    {1, 37, text_attr, "cont"},
    {1, 52, text_attr, "shared"},
    {2, 37, text_attr, "cont"},
    {2, 52, text_attr, "shared"},
    {3, 37, text_attr, "cont"},
    {3, 52, text_attr, "shared"},
    {4, 37, text_attr, "cont"},
    {4, 52, text_attr, "shared"},
    {5, 37, text_attr, "cont"},
    {5, 52, text_attr, "shared"},
    {},
};

constexpr fixed_string_spec fixed_strings_on_form_10[] = {
    {2, 28, text_attr, "[kHz]"},
    {4, 5, text_attr, "Channel Block    Channel   Frequency of first channel in Block [MHz]"},
    {5, 5, text_attr, "  Number         Numbers               Rx             Tx"},
    {6, 24, text_attr, "-"},
    {7, 24, text_attr, "-"},
    {8, 24, text_attr, "-"},
    {9, 24, text_attr, "-"},
    {10, 24, text_attr, "-"},
    {11, 24, text_attr, "-"},
    {12, 24, text_attr, "-"},
    {13, 24, text_attr, "-"},
    {14, 24, text_attr, "-"},
    {15, 24, text_attr, "-"},
    {16, 24, text_attr, "-"},
    {17, 24, text_attr, "-"},
    {18, 24, text_attr, "-"},
    {19, 24, text_attr, "-"},
    {20, 24, text_attr, "-"},
    {21, 24, text_attr, "-"},
    {22, 24, text_attr, "-"},
    {23, 24, text_attr, "-"},
    {24, 24, text_attr, "-"},
    {25, 24, text_attr, "-"},
    {},
};

// The entries of a table before its end entry. A table whose last entry is no end
// entry, or that has one before its last, stops the build.
template <typename Table, typename IsEnd>
constexpr int16_t entries_before_end(const Table& table, IsEnd is_end) {
  const std::size_t last = std::size(table) - 1;
  for (std::size_t k = 0; k < last; ++k) require(!is_end(table[k]));
  require(is_end(table[last]));
  return i16(last);
}

constexpr bool ends_fields(const field_spec& f) { return !f.place; }
constexpr bool ends_texts(const fixed_string_spec& t) { return t.text == nullptr; }

template <typename Fields>
constexpr form_spec catalogue_page(const char* title, int16_t group, const Fields& fields,
                                   PageCallbacks callbacks = {}, page_check_fn check = nullptr) {
  return {.title = title,
          .group = group,
          .fields = std::data(fields),
          .field_count = entries_before_end(fields, ends_fields),
          .callbacks = callbacks,
          .check = check};
}

template <typename Fields, typename Texts>
constexpr form_spec catalogue_page(const char* title, int16_t group, const Fields& fields,
                                   const Texts& texts, PageCallbacks callbacks = {},
                                   page_check_fn check = nullptr) {
  form_spec page = catalogue_page(title, group, fields, callbacks, check);
  page.texts = std::data(texts);
  page.text_count = entries_before_end(texts, ends_texts);
  return page;
}

}  // namespace

extern constexpr form_spec form_specs[page_count] = {
    catalogue_page("Unit Identities Page", GROUP_UNIT, fields_on_form_1, fixed_strings_on_form_1),
    catalogue_page("Single Digit Call Numbers Page", GROUP_UNIT, fields_on_form_2,
                   fixed_strings_on_form_2),
    catalogue_page("Acquisition Authorisation Page", GROUP_UNIT, fields_on_form_3,
                   fixed_strings_on_form_3),
    catalogue_page("Fleet Identities Page", GROUP_FLEET, fields_on_form_4),
    catalogue_page("Network Identity Page", GROUP_NETWORK, fields_on_form_5,
                   fixed_strings_on_form_5),
    catalogue_page("Network Hunt Page", GROUP_NETWORK, fields_on_form_6, fixed_strings_on_form_6,
                   {}, tra_validate_25),
    catalogue_page("Normal Hunt Page", GROUP_NETWORK, fields_on_form_7),
    catalogue_page("Network Timeouts Page", GROUP_NETWORK, fields_on_form_8,
                   fixed_strings_on_form_8),
    catalogue_page("Error Parameter Page", GROUP_NETWORK, fields_on_form_9,
                   fixed_strings_on_form_9),
    catalogue_page("Channel Frequency Page", GROUP_NETWORK, fields_on_form_10,
                   fixed_strings_on_form_10, {}, tra_freq_val_86),
};

int field_index(const form_spec& page, record_place place) {
  for (int i = 0; i < page.field_count; ++i)
    if (page.fields[i].place == place) return i;
  return -1;
}

field_place place_of(const field_spec& field) {
  for (int p = 0; p < page_count; ++p) {
    const form_spec& page = form_specs[p];
    if (&field >= page.fields && &field < page.fields + page.field_count)
      return {p, static_cast<int>(&field - page.fields)};
  }
  return {};
}
