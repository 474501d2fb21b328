// The comparison lines after a radio read, byte for byte: which items are listed,
// under which name, and how each type of value is shown.
#include "radio/compare.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/default_data.h"
#include "data/records.h"
#include "pages/catalogue.h"

namespace {

// The data set the comparisons are made in: the tests' own.
data_set tested;

// Both comparisons, fleet first, as the reading run writes them.
std::string compared(std::span<const form_spec> pages = form_specs) {
  FILE* log = std::tmpfile();
  EXPECT_EQ(compare_fleets(log, tested, pages), 1);
  EXPECT_EQ(compare_networks(log, tested, pages), 1);
  std::string text;
  std::rewind(log);
  for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log)) text += static_cast<char>(c);
  std::fclose(log);
  return text;
}

void set_words(uint8_t* screen, int16_t on_screen, int16_t in_radio) {
  put_i16(screen, on_screen);
  put_i16(tested.radio_copy_of(screen).at, in_radio);
}
void set_texts(uint8_t* screen, const char* on_screen, const char* in_radio) {
  std::strcpy(reinterpret_cast<char*>(screen), on_screen);
  std::strcpy(reinterpret_cast<char*>(tested.radio_copy_of(screen).at), in_radio);
}

struct Compare : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(set_default_data(tested, 1, copy::screen), 1);
    ASSERT_EQ(set_default_data(tested, 1, copy::radio), 1);
  }
};

TEST_F(Compare, IdenticalCopiesGiveNoLines) { EXPECT_EQ(compared(), ""); }

TEST_F(Compare, EachDifferenceGivesItsLine) {
  struct row {
    const char* what;
    void (*differ)();
    const char* line;
  };
  const row rows[] = {
      // Fleet page.
      {"integer", [] { set_words(tested.fleet[0] + fleet_field::fleet_number, 1234, 56); },
       "                  Fleet Number            1234             56\n"},
      {"yes/no shown as Y and N",
       [] { set_words(tested.fleet[0] + fleet_field::ptt_initiates_call, 1, 0); },
       "            Ptt Initiates Call               Y              N\n"},
      {"yes/no compares the raw words",
       [] { set_words(tested.fleet[0] + fleet_field::ptt_initiates_call, 1, 2); },
       "            Ptt Initiates Call               Y              Y\n"},
      {"two-digit individual flag, item 6",
       [] { set_words(tested.fleet[0] + fleet_field::two_digit_indiv, 1, 0); }, ""},
      {"two-digit group flag, item 7",
       [] { set_words(tested.fleet[0] + fleet_field::two_digit_group, 0, 1); }, ""},
      {"programmed only, item 12",
       [] { set_words(tested.fleet[0] + fleet_field::item_12_word, 0, 1); }, ""},
      // Network pages.
      {"text", [] { set_texts(tested.netwk[0] + netwk_field::network_type, "N", "R"); },
       "               Type of Network               N              R\n"},
      {"text equal up to its end",
       [] {
         set_texts(tested.netwk[0] + netwk_field::network_type, "N", "N");
         tested.netwk[1][netwk_field::network_type + 2] ^= 1;  // past the letter's NUL
       },
       ""},
      {"second of a pair, under the first's name",
       [] { set_words(tested.netwk[0] + netwk_field::nc2 + netwk_field::shared_value, 3, 12); },
       "                           NC2               3             12\n"},
      {"netwk2 item, radio copy 48 bytes on",
       [] { set_words(tested.netwk2[0] + netwk2_field::pressel_off_messages, 2, 5); },
       "   No. of Pressel OFF Messages               2              5\n"},
      {"descriptor before prompt, never cut",
       [] { set_words(tested.netwk2[0] + netwk2_field::call_time_units, 30, -45); },
       "Sys BCAST msg call time ltd units              30            -45\n"},
      {"yes/no under its descriptor",
       [] { set_words(tested.netwk[0] + netwk_field::ackb_supported, 0, 1); },
       "  Call-back facility supported               N              Y\n"},
      {"real, zero-padded with 4 decimals",
       [] {
         put_f64(tested.netwk[0] + netwk_field::channel_spacing, 12.5);
         put_f64(tested.netwk[1] + netwk_field::channel_spacing, 25);
       },
       "               Channel Spacing        012.5000        025.0000\n"},
      {"normal hunt channel type",
       [] {
         set_texts(
             tested.netwk[0] + netwk_field::normal_hunt.entry(0) + netwk_field::hunt_channel::type,
             "T", "C");
       },
       "       Normal Hunt Channel 1 :               T              C\n"},
      {"channel block start",
       [] { set_words(tested.netwk[0] + netwk_field::channel_blocks.entry(1), 1, 40); },
       "     Channel frequency block 2               1             40\n"},
      {"block frequency, a further value",
       [] {
         put_f64(tested.netwk[1] + netwk_field::channel_blocks.entry(0) +
                     netwk_field::channel_block::rx_mhz,
                 1.5);
       },
       ""},
      {"programmed only, item 22",
       [] { set_words(tested.netwk[0] + netwk_field::hunt_channel_count, 0, 9); }, ""},
      {"radio type, item 93, read only and in unit",
       [] { set_words(tested.unit[0] + unit_field::radio_type, 3, 4); }, ""},
      {"unit data", [] { set_words(tested.unit2[0] + unit2_field::restrict_indiv, 0, 1); }, ""},
  };
  for (const row& r : rows) {
    SetUp();
    r.differ();
    EXPECT_EQ(compared(), r.line) << r.what;
  }
}

TEST_F(Compare, LinesFollowTheTableFleetFirst) {
  set_words(tested.netwk2[0] + netwk2_field::pressel_on_messages, 1, 2);
  set_words(tested.netwk[0] + netwk_field::zone_length, 3, 4);
  set_words(tested.fleet[0] + fleet_field::number_prefix, 5, 6);
  EXPECT_EQ(compared(),
            "                 Number Prefix               5              6\n"
            "             Zone Field Length               3              4\n"
            "    No. of Pressel ON Messages               1              2\n");
}

field_spec field(int16_t type, const char* prompt, void* data, const char* log_name, char mode) {
  field_spec f{};
  f.type = type;
  f.prompt = prompt;
  const auto r = static_cast<record_id>(tested.record_of(data));
  f.place = {r,
             static_cast<int16_t>(static_cast<uint8_t*>(data) - tested.copy_of(r, copy::screen))};
  f.log_name = log_name;
  // Any item code of an item that is both read and programmed makes it compared.
  if (mode == 'B') std::strcpy(f.item, "40");
  return f;
}

// Bytes that no page shows: channel blocks past the page's 20, and the fleet
// record after the prime despatcher.
uint8_t* const spare_netwk = tested.netwk[0] + netwk_field::channel_blocks.entry(25);
uint8_t* const spare_fleet = tested.fleet[0] + 60;

// Pages built for the rules the catalogue's own pages do not reach: a real without
// a prompt of its own, and a type that is not compared.
class ComparePages : public Compare {
 protected:
  // The catalogue's pages with page p's field table, which ends with its end entry,
  // replaced by fields.
  template <std::size_t N>
  void replace_fields(int p, const field_spec (&fields)[N]) {
    pages[p].fields = fields;
    pages[p].field_count = static_cast<int16_t>(N - 1);
  }
  static constexpr int fleet_page = 3;
  static constexpr int network_page = 4;
  std::array<form_spec, page_count> pages = std::to_array(form_specs);
};

TEST_F(ComparePages, ARealIsNamedByTheNearestPromptBeforeIt) {
  const field_spec page[] = {
      field(FT_DOUBLE, "Rx", spare_netwk, "Receive", 'B'),
      field(FT_INT16, "", spare_netwk + 8, "", 'N'),
      field(FT_DOUBLE, "", spare_netwk + 10, "", 'B'),
      {},
  };
  replace_fields(network_page, page);
  put_f64(spare_netwk + 10, 1.25);
  put_f64(tested.radio_copy_of(spare_netwk + 10).at, 100.5);
  EXPECT_EQ(compared(pages), "                       Receive        001.2500        100.5000\n");
}

TEST_F(ComparePages, ATypeNotComparedIsListedWhateverItsValues) {
  const field_spec fleet_page_fields[] = {
      field(FT_INT32, "Code", spare_fleet, "Fleet code", 'B'),
      {},
  };
  const field_spec network_page_fields[] = {
      field(FT_INT32, "Serial", spare_netwk, "Serial number", 'B'),
      {},
  };
  replace_fields(fleet_page, fleet_page_fields);
  replace_fields(network_page, network_page_fields);
  EXPECT_EQ(compared(pages),
            "Code on screen is different to radio data\n"
            "Serial number on screen is different to radio data\n");
}

}  // namespace
