// The log display through the headless screen: logs without lines are never
// shown, the header of each log, paging, ESC, logs longer than the text area,
// windows that cannot be made, and the order of the logs of a run.
#include "radio/log_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "link/message_log.h"
#include "tests/support/screen.h"

namespace {

using kit::screen_at;

constexpr uint8_t text_colour = 0x1E;
constexpr uint8_t frame_colour = 0x1C;
const char paging_help[] = "\x12 page,                          ESC to continue";

// A row of the screen inside the frames, 78 columns.
std::string row_of(const kit::Grid& g, int r) { return screen_at(g, r, 1, 78); }
std::string padded(const std::string& text) { return text + std::string(78 - text.size(), ' '); }

struct LogDisplay : ::testing::Test {
  kit::Headless& keys = test::headless();

  void SetUp() override {
    test::enter_temp_dir();
    vcreat(1, 1, 1, 0);
    setup_windows();
    tblattr(20, text_colour);
    tblattr(18, frame_colour);
  }
  message_logs logs;

  // Opens the slot's log with `count` lines "line 1", "line 2", ...; the slot.
  int log_of(int slot, int count) {
    EXPECT_TRUE(logs.open(slot));
    for (int i = 1; i <= count; ++i) std::fprintf(logs.log(slot), "line %d\n", i);
    return slot;
  }
  void expect_all_closed() const {
    for (int s = 0; s < LOG_SLOTS; ++s) EXPECT_EQ(logs.log(s), nullptr) << file_name[s];
  }
  // The first and the last log row in view, or "" for a blank row.
  static std::pair<std::string, std::string> view(const kit::Grid& g) {
    auto trimmed = [&](int r) {
      std::string s = row_of(g, r);
      return s.erase(s.find_last_not_of(' ') + 1);
    };
    return {trimmed(5), trimmed(19)};
  }
};

TEST_F(LogDisplay, ALogWithoutLinesIsNotShownAndEndsClosed) {
  for (int slot = 0; slot < LOG_SLOTS; ++slot) log_of(slot, 0);
  EXPECT_EQ(display(logs, LOG_RX_WARN), 1);  // would throw on waiting for a key
  EXPECT_EQ(logs.log(LOG_RX_WARN), nullptr);
  EXPECT_EQ(display_logs(log_point::after_reading, logs), 1);
  EXPECT_EQ(display_logs(log_point::after_check, logs), 1);
  EXPECT_EQ(display_logs(log_point::after_programming, logs), 1);
  EXPECT_EQ(display_logs(log_point::after_verify, logs), 1);
  expect_all_closed();
  EXPECT_FALSE(kit::screen_has(kit::screen(), "This page displays"));
}

TEST_F(LogDisplay, EachLogShowsItsHeaderAboveItsLinesUntilEsc) {
  const std::vector<std::string> headers[LOG_SLOTS] = {
      {"", "     This page displays all RADIO data items which couldn't be converted",
       "                                   to screen data"},
      {"        This page displays differences between screen and radio data",
       "                  in respect to their fleet and network ONLY", "",
       "                  Item Descriptor     Screen Data     Radio Data"},
      {"", "     This page displays all the data items which are not present in ",
       "           this radio, as radio has an older version of software"},
      {"", "     This page displays data items which are inconsistent e.g. outside",
       "     limits etc. Any entry will prevent the radio from being programmed."},
      {"", "     This page displays data items which couldn't be programmed because",
       "     the radio is controlled by an older software version.",
       "                        These errors are usually not fatal"},
      {"", "     This page displays all the data items which couldn't be programmed",
       "          into this radio, as radio has an older version of software"},
      {"", "     This page displays the data items which the radio holds otherwise than",
       "     they were programmed: the values sent -> the values read back"},
  };
  for (int slot = 0; slot < LOG_SLOTS; ++slot) {
    log_of(slot, 0);
    logs.name(slot, "A prompt that is longer than thirty-five characters");
    keys.snap().key(key::esc);
    EXPECT_EQ(display(logs, slot), 1) << file_name[slot];
    EXPECT_EQ(logs.log(slot), nullptr) << file_name[slot];

    ASSERT_EQ(keys.snaps().size(), static_cast<std::size_t>(slot + 1));
    const kit::Grid& g = keys.snaps().back();
    EXPECT_EQ(g[0][0].ch, 0xDA) << "single-line frame";
    EXPECT_EQ(g[20][79].ch, 0xD9);
    EXPECT_EQ(g[0][0].attr, frame_colour);
    EXPECT_EQ(g[2][40].attr, text_colour);
    for (int r = 0; r < 4; ++r) {
      const std::string expected =
          r < static_cast<int>(headers[slot].size()) ? headers[slot][r] : "";
      EXPECT_EQ(row_of(g, 1 + r), padded(expected)) << file_name[slot] << " row " << r;
    }
    EXPECT_EQ(row_of(g, 5), padded(" A prompt that is longer than thirty-five characters"));
    EXPECT_EQ(row_of(g, 6), padded(""));
    EXPECT_TRUE(kit::screen_has(g, paging_help));

    const kit::Grid& after = kit::screen();
    EXPECT_FALSE(kit::screen_has(after, "This page displays")) << "windows deleted";
    EXPECT_FALSE(kit::screen_has(after, "ESC to continue")) << "status line hidden";
  }
}

TEST_F(LogDisplay, PgDnAndPgUpPageBy15WithinTheTextAreaAndOtherKeysDoNothing) {
  const int slot = log_of(LOG_RX_CONV, 80);
  keys.snap().key(key::pgup).snap().key(key::pgdn).snap();
  keys.key(key::pgdn).key(key::pgdn).key(key::pgdn).snap();  // 60 to 74
  keys.key(key::pgdn).snap().key(key::pgdn).snap();          // the last 15 of 80
  keys.key(key::pgup).snap().key('x').key(key::down).key(key::enter).snap().key(key::esc);
  EXPECT_EQ(display(logs, slot), 1);

  using lines = std::pair<std::string, std::string>;
  const lines expected[] = {
      {"line 1", "line 15"},  {"line 1", "line 15"},  {"line 16", "line 30"},
      {"line 61", "line 75"}, {"line 66", "line 80"}, {"line 66", "line 80"},
      {"line 51", "line 65"}, {"line 51", "line 65"},
  };
  ASSERT_EQ(keys.snaps().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(view(keys.snaps()[i]), expected[i]) << "view " << i;
}

TEST_F(LogDisplay, AShortLogPagesOverBlankRowsOfTheTextArea) {
  const int slot = log_of(LOG_RX_CONV, 20);
  for (int i = 0; i < 6; ++i) keys.key(key::pgdn);
  keys.snap().key(key::pgup).key(key::pgup).key(key::pgup).key(key::pgup).snap().key(key::esc);
  EXPECT_EQ(display(logs, slot), 1);
  EXPECT_EQ(view(keys.snaps()[0]), (std::pair<std::string, std::string>{"", ""}));
  EXPECT_EQ(view(keys.snaps()[1]), (std::pair<std::string, std::string>{"line 6", "line 20"}));
}

TEST_F(LogDisplay, EscLeavesAtAnyPoint) {
  const std::vector<int> scripts[] = {
      {key::esc},
      {key::pgdn, key::esc},
      {key::pgdn, key::pgdn, key::pgup, key::esc},
  };
  for (const auto& script : scripts) {
    const int slot = log_of(LOG_TX_WARN, 40);
    for (int k : script) keys.key(k);
    EXPECT_EQ(display(logs, slot), 1);
    EXPECT_TRUE(keys.script_done());
    EXPECT_EQ(logs.log(LOG_TX_WARN), nullptr);
  }
}

TEST_F(LogDisplay, ALogLongerThan80LinesGrowsTheTextAreaToShowThemAll) {
  const int slot = log_of(LOG_RX_WARN, 130);
  for (int i = 0; i < 8; ++i) keys.key(key::pgdn);
  keys.snap().key(key::esc);
  EXPECT_EQ(display(logs, slot), 1);
  EXPECT_EQ(view(keys.snaps()[0]), (std::pair<std::string, std::string>{"line 116", "line 130"}));
}

TEST_F(LogDisplay, BeyondTheLargestTextAreaTheLastRowCountsTheLinesNotShown) {
  const int slot = log_of(LOG_RX_COMP, 1005);
  for (int i = 0; i < 70; ++i) keys.key(key::pgdn);
  keys.snap().key(key::esc);
  EXPECT_EQ(display(logs, slot), 1);
  EXPECT_EQ(view(keys.snaps()[0]), (std::pair<std::string, std::string>{
                                       "line 986", "... 6 more lines are in rx_comp.txt"}));
}

TEST_F(LogDisplay, LongLinesGoOnInTheRowsBelow) {
  const int slot = log_of(LOG_TX_CONV, 0);
  const std::string a(78, 'a'), b(78, 'b'), c(44, 'c');
  std::fprintf(logs.log(slot), "%s%s%s\nnext\nlast, without a newline", a.c_str(), b.c_str(),
               c.c_str());
  keys.snap().key(key::esc);
  EXPECT_EQ(display(logs, slot), 1);
  const kit::Grid& g = keys.snaps()[0];
  EXPECT_EQ(row_of(g, 5), a);
  EXPECT_EQ(row_of(g, 6), b);
  EXPECT_EQ(row_of(g, 7), padded(c));
  EXPECT_EQ(row_of(g, 8), padded("next"));
  EXPECT_EQ(row_of(g, 9), padded("last, without a newline"));
}

TEST_F(LogDisplay, AWindowThatCannotBeMadeClosesTheLogUnshown) {
  std::vector<int> made;
  for (int w = vcreat(1, 1, 1, 0); w > 0; w = vcreat(1, 1, 1, 0)) made.push_back(w);
  for (int spare : {0, 1}) {  // no window at all; the header but not the log
    for (int i = 0; i < spare; ++i) vdelete(made[made.size() - 1 - i], 0);
    EXPECT_EQ(display(logs, log_of(LOG_RX_CONV, 3)), 0) << spare;
    EXPECT_EQ(logs.log(LOG_RX_CONV), nullptr);
    EXPECT_TRUE(kit::screen_has(kit::screen(), "Can't open window to display a message log"));
    EXPECT_FALSE(kit::screen_has(kit::screen(), "line 1"));
    const int freed = vcreat(1, 1, 1, 0);  // the header made was deleted again
    EXPECT_EQ(freed > 0, spare == 1) << spare;
    if (freed > 0) made.back() = freed;
  }
  // The tests after this one make windows; the newest go first, as a screen's do.
  for (auto w = made.rbegin(); w != made.rend(); ++w) vdelete(*w, 0);
}

TEST_F(LogDisplay, ARunShowsItsLogsInOrderSkippingClosedAndEmptyOnes) {
  log_of(LOG_RX_WARN, 1);
  log_of(LOG_RX_CONV, 2);
  log_of(LOG_RX_COMP, 3);
  log_of(LOG_TX_ERRS, 0);
  log_of(LOG_TX_WARN, 4);
  for (int i = 0; i < 4; ++i) keys.snap().key(key::esc);
  EXPECT_EQ(display_logs(log_point::after_reading, logs), 1);
  EXPECT_EQ(display_logs(log_point::after_check, logs), 1);  // tx_conv is not open
  EXPECT_EQ(display_logs(log_point::after_programming, logs), 1);
  EXPECT_TRUE(keys.script_done());
  expect_all_closed();

  const char* shown[][2] = {
      {"not present in", "line 1"},
      {"couldn't be converted", "line 2"},
      {"Item Descriptor", "line 3"},
      {"couldn't be programmed", "line 4"},
  };
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(kit::screen_has(keys.snaps()[i], shown[i][0])) << i;
    EXPECT_TRUE(kit::screen_has(keys.snaps()[i], shown[i][1])) << i;
    EXPECT_FALSE(kit::screen_has(keys.snaps()[i], std::string("line ") + char('2' + i))) << i;
  }
}

}  // namespace
