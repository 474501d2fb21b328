// An engineer edits the channel frequency page in a real 80 x 25 terminal: a block
// whose receive frequencies overlap the block before is refused, a good one taken,
// and F10 completes the page.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/tmux.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

namespace {

// Block 2's row on the page with channels 201 to 503 and no receive or transmit
// frequency: the page window's 78 columns between its frame.
std::string block_2_without_frequencies() {
  const std::string channels = "         2          201 -503";
  return "│" + channels + std::string(78 - channels.size(), ' ') + "│";
}

TEST(FrequencyPage, AnOverlappingBlockIsRefusedAndTheCompletedPageAccepted) {
  std::string dir = test::enter_temp_dir();
  test::write_settings();
  e2e::Terminal term(std::string(RP_BUILD_DIR) + "/radioprog", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::high_password)) << term.screen();
  term.keys("Right Right");
  ASSERT_TRUE(term.wait_for("- Channel Frequencies")) << term.screen();
  term.keys("Down Down Down Down Down Down Down Down Down Enter");
  ASSERT_TRUE(term.wait_for("< Channel Frequency Page >")) << term.screen();
  ASSERT_TRUE(term.wait_for("F10 entry complete")) << term.screen();

  // The default data: one block over channels 1 to 503. Block 1 now ends at 200 and
  // keeps its frequencies (201.2125 MHz receive); block 2 gets channel 201 typed
  // in as its start and runs to 503.
  ASSERT_TRUE(term.wait_for("1   -503              201.2125       193.2125")) << term.screen();
  term.keys("Enter F3 2 0 0 Enter");
  ASSERT_TRUE(term.wait_for("1   -200              201.2125")) << term.screen();
  term.keys("Enter Enter");
  ASSERT_TRUE(term.wait_for("201 -")) << term.screen();
  term.keys("F3 5 0 3 Enter");
  ASSERT_TRUE(term.wait_for(block_2_without_frequencies())) << term.screen();

  // 202 MHz lies inside block 1's receive range (201.2125 to 203.7 MHz): refused,
  // and the field is cleared.
  term.keys("2 0 2 . 0");
  ASSERT_TRUE(term.wait_for("201 -503              202.0")) << term.screen();
  term.keys("Enter");
  EXPECT_TRUE(term.wait_for(block_2_without_frequencies())) << term.screen();

  // Well above block 1 it is taken; the transmit frequency ends the list, as block 2
  // reaches the network's highest channel.
  term.keys("2 1 0 . 0 Enter");
  ASSERT_TRUE(term.wait_for("201 -503              210.0000")) << term.screen();
  term.keys("2 0 0 . 0 Enter");
  ASSERT_TRUE(term.wait_for("201 -503              210.0000       200.0000")) << term.screen();

  // The blocks join and block 2 ends at channel 503: F10 completes the page and the
  // Edit menu is back.
  term.keys("F10");
  ASSERT_TRUE(term.wait_for(" UNIT    - Identity ")) << term.screen();
  EXPECT_EQ(term.screen().find("< Channel Frequency Page >"), std::string::npos) << term.screen();
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");  // the change is not saved: asked about
  ASSERT_TRUE(term.wait_for("Quit anyway? (Y/N)")) << term.screen();
  term.keys("y");
  EXPECT_TRUE(term.wait_for("EXITED:0")) << term.screen();
}

}  // namespace
