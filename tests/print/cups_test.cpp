// Printing through a real CUPS scheduler of the test's own, to a PDF queue; and
// what lpstat tells about a destination that cannot take a listing.
#include "tests/support/cups.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/keys.h"
#include "os/process.h"
#include "print/listing.h"
#include "print/printer.h"
#include "tests/print/printing.h"

namespace {

// The text with every run of blanks made one: a PDF keeps the words of a line and
// their order, not the exact spacing.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

struct Cups : test::PrintingScreen {
  test::PrivateCups cups;

  void SetUp() override {
    if (!cups.skip_reason.empty())
      GTEST_SKIP() << "no private CUPS scheduler: " << cups.skip_reason;
    PrintingScreen::SetUp();
  }
};

TEST_F(Cups, BothListingsPrintOnAPdfQueue) {
  // The server given to lp with -h, as a technician may set it; lpstat gets it too.
  const std::string target = "lp -h " + cups.socket + " -d " + cups.queue;
  ASSERT_EQ(printer_handler(set, 401, target), 1) << kit::screen_text(kit::screen());
  EXPECT_TRUE(kit::screen_has(kit::screen(), "Listing sent to " + cups.queue));
  ASSERT_EQ(printer_handler(set, 402, target), 1) << kit::screen_text(kit::screen());
  std::vector<std::string> texts = cups.pdf_texts(2);
  ASSERT_EQ(texts.size(), 2u);
  // The job's title, as the text filter writes it into the PDF: in parentheses.
  EXPECT_EQ(cups.pdf_info("Title"), (std::vector<std::string>{"(radioprog unit & fleet data)",
                                                              "(radioprog network data)"}));
  const std::vector<std::vector<const char*>> titles = {
      {"Unit Identities Page", "Single Digit Call Numbers Page", "Acquisition Authorisation Page",
       "Fleet Identities Page"},
      {"Network Identity Page", "Network Hunt Page", "Normal Hunt Page", "Network Timeouts Page",
       "Error Parameter Page", "Channel Frequency Page"}};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = squeezed(texts[i]);
    EXPECT_NE(texts[i].find("Date (d/m/y): 07/03/2026"), std::string::npos) << texts[i];
    for (const char* title : titles[i]) EXPECT_NE(texts[i].find(title), std::string::npos) << title;
  }
  EXPECT_TRUE(keys.script_done());
}

// The README's way to print into PDF files, against the private scheduler: its
// script adds the queue (the scheduler runs already), and both listings printed
// with its target come back as text, each page of the screen on a sheet.
struct PdfRecipe : test::PrintingScreen {
  test::PrivateCups cups{false};

  void SetUp() override {
    if (!cups.skip_reason.empty())
      GTEST_SKIP() << "no private CUPS scheduler: " << cups.skip_reason;
    PrintingScreen::SetUp();
  }
};

TEST_F(PdfRecipe, TheScriptsQueuePrintsListingsWhoseTextReadsBack) {
  const os::run_result added = os::run_program({"bash", RP_SOURCE_DIR "/scripts/pdf-queue.sh",
                                                "--server", cups.socket, "--queue", cups.queue},
                                               {}, 30000);
  ASSERT_TRUE(added.succeeded()) << added.output;
  setenv("CUPS_SERVER", cups.socket.c_str(), 1);
  const std::string target = "lp -d " + cups.queue;
  EXPECT_EQ(printer_handler(set, 401, target), 1) << kit::screen_text(kit::screen());
  EXPECT_EQ(printer_handler(set, 402, target), 1) << kit::screen_text(kit::screen());
  unsetenv("CUPS_SERVER");
  const std::vector<std::string> texts = cups.pdf_texts(2);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(squeezed(texts[0]).find("Own Individual Number 200"), std::string::npos) << texts[0];
  EXPECT_NE(squeezed(texts[1]).find("Network Identity Code 1"), std::string::npos) << texts[1];
  EXPECT_EQ(cups.pdf_info("Pages"), (std::vector<std::string>{"4", "6"}));
}

TEST_F(Cups, ADestinationThatCannotTakeJobsIsNotReady) {
  setenv("CUPS_SERVER", cups.socket.c_str(), 1);
  struct Case {
    std::vector<std::string> change;  // what is done to the queue first
    std::string target;
    std::string missing;
  };
  const Case cases[] = {
      {{}, "lp", "no default destination"},
      {{}, "lp -d nowhere", "lpstat: Invalid destination name in list \"nowhere\"."},
      {{"cupsdisable", cups.queue},
       "lp -d " + cups.queue,
       "destination " + cups.queue + " is disabled"},
      {{"cupsenable", cups.queue}, "lpr -P " + cups.queue, ""},
      {{"cupsreject", cups.queue},
       "lp -d " + cups.queue,
       "destination " + cups.queue + " is not accepting jobs"},
      {{"lpadmin", "-d", cups.queue}, "lp", "destination " + cups.queue + " is not accepting jobs"},
      {{"cupsaccept", cups.queue}, "lp", ""},
  };
  for (const Case& c : cases) {
    if (!c.change.empty()) {
      ASSERT_TRUE(cups.run(c.change)) << c.change[0];
    }
    Printer printer = printer_for(c.target);
    EXPECT_EQ(prn_ready(printer), c.missing.empty() ? 1 : 0) << c.target;
    EXPECT_EQ(printer.missing, c.missing) << c.target;
  }
}

}  // namespace
