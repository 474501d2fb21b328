// Both Print entries of radioprog, run whole in a real terminal, on a CUPS queue of
// a private scheduler.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/tmux.h"
#include "tests/support/cups.h"
#include "tests/support/pattern.h"
#include "tests/support/sign_on.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Print, BothEntriesPrintOnACupsQueue) {
  test::PrivateCups cups;
  if (!cups.skip_reason.empty()) GTEST_SKIP() << "no private CUPS scheduler: " << cups.skip_reason;
  std::string dir = test::enter_temp_dir();
  test::write_settings("lp -h " + cups.socket + " -d " + cups.queue);
  e2e::Terminal term(std::string(RP_BUILD_DIR) + "/radioprog", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::low_password)) << term.screen();
  term.keys("Right Right Right");
  ASSERT_TRUE(term.wait_for(" print unit & fleet data ")) << term.screen();
  term.keys("Enter");
  ASSERT_TRUE(cups.pdf_texts(1).size() == 1) << term.screen();
  ASSERT_TRUE(term.wait_for(" print network data ")) << term.screen();
  term.keys("Down Enter");
  const std::vector<std::string> texts = cups.pdf_texts(2);
  ASSERT_EQ(texts.size(), 2u) << term.screen();
  ASSERT_TRUE(term.wait_for(" print network data ")) << term.screen();
  // What lp says goes to the program, never onto the screen.
  EXPECT_EQ(term.screen().find("request id"), std::string::npos) << term.screen();
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  EXPECT_TRUE(term.wait_for("EXITED:0")) << term.screen();

  const test::Pattern date("Date +\\(d/m/y\\): [0-3][0-9]/[01][0-9]/[0-9]{4}");
  EXPECT_TRUE(date.search(texts[0])) << texts[0];
  EXPECT_NE(texts[0].find("Acquisition Authorisation Page"), std::string::npos) << texts[0];
  EXPECT_TRUE(date.search(texts[1])) << texts[1];
  EXPECT_NE(texts[1].find("Channel Frequency Page"), std::string::npos) << texts[1];
}

// A failed print stays on the screen until a key is pressed after it, the first
// of a session too: a key typed while the spooler ran does not dismiss it unseen.
TEST(Print, AFailedPrintIsShownUntilAKeyAfterIt) {
  std::string dir = test::enter_temp_dir();
  std::ofstream(dir + "/spooler") << "#!/bin/sh\ncat >/dev/null\nsleep 1\n"
                                     "echo 'shop: out of paper' >&2\nexit 3\n";
  chmod((dir + "/spooler").c_str(), 0755);
  test::write_settings("./spooler");
  e2e::Terminal term(std::string(RP_BUILD_DIR) + "/radioprog", dir);
  ASSERT_TRUE(e2e::sign_on(term, test::low_password)) << term.screen();
  term.keys("Right Right Right");
  ASSERT_TRUE(term.wait_for(" print unit & fleet data ")) << term.screen();
  term.keys("Enter");
  term.keys("Down");  // typed while the spooler runs
  const std::string failed = "Printing failed: ./spooler exited with status 3";
  ASSERT_TRUE(term.wait_for(failed)) << term.screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_NE(term.screen().find(failed), std::string::npos) << term.screen();
  term.keys("Space");
  for (int i = 0; i < 100 && term.screen().find(failed) != std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(term.screen().find(failed), std::string::npos) << term.screen();
  term.keys("Escape");
  ASSERT_TRUE(term.wait_for(" return to DOS ")) << term.screen();
  term.keys("Enter");
  EXPECT_TRUE(term.wait_for("EXITED:0")) << term.screen();
}

}  // namespace
