// The Print menu's listings on file, device and spooler targets: their text, the
// date, readiness and its wait, and every way the printer can fail.
#include "print/listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/records.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "os/private_folder.h"
#include "pages/catalogue.h"
#include "tests/print/printing.h"
#include "tests/support/other_user.h"

namespace {

using test::local_noon;
using test::paused_ms;
using test::pauses;

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  EXPECT_EQ(at, text.size()) << "the listing ends with a line end";
  return lines;
}

void write_script(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  chmod(path.c_str(), 0755);
}

// Sets the int16 field of a page found by its prompt.
void set_field(data_set& set, int page, const char* prompt, int16_t value) {
  for (const field_spec* f = form_specs[page].fields; f->place; ++f)
    if (f->prompt && std::strcmp(f->prompt, prompt) == 0) return put_i16(value_in(set, *f), value);
  FAIL() << "no field " << prompt;
}

struct Printing : test::PrintingScreen {
  bool shows(const std::string& text) { return kit::screen_has(kit::screen(), text); }
};

const char* const unit_fleet_titles[] = {"Unit Identities Page", "Single Digit Call Numbers Page",
                                         "Acquisition Authorisation Page", "Fleet Identities Page"};
const char* const network_titles[] = {"Network Identity Page", "Network Hunt Page",
                                      "Normal Hunt Page",      "Network Timeouts Page",
                                      "Error Parameter Page",  "Channel Frequency Page"};

struct Expected {
  int code;
  std::vector<const char*> titles;
  int page;           // of the row below, counted from 0 in the listing
  int row;            // a window row showing a value set by the test
  std::string shown;  // that row as printed
};

// Checks one listing at lines[from...]: the date header, then each page's title
// line and 30 rows without trailing blanks. Returns the line after it.
std::size_t check_listing(const std::vector<std::string>& lines, std::size_t from,
                          const Expected& e) {
  const std::vector<std::string> header = {"", "", "Date  (d/m/y): 07/03/2026", "", ""};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + from, lines.begin() + from + 5), header);
  std::size_t at = from + header.size();
  for (std::size_t p = 0; p < e.titles.size(); ++p, at += 31) {
    // Each page after the first starts on a new sheet.
    EXPECT_EQ(lines.at(at), (p > 0 ? "\f" : "") + std::string(e.titles[p])) << e.code;
    for (std::size_t r = 1; r <= 30; ++r)
      EXPECT_TRUE(lines.at(at + r).empty() || lines[at + r].back() != ' ') << lines[at + r];
  }
  EXPECT_EQ(lines.at(from + 5 + 31 * e.page + 1 + e.row), e.shown) << e.code;
  return at;
}

TEST_F(Printing, AFileTargetGetsEachListingAppended) {
  set_field(set, 0, "Own Individual Number", 345);
  set_field(set, 4, "Network Identity Code", 123);
  const Expected listings[] = {
      {401,
       {std::begin(unit_fleet_titles), std::end(unit_fleet_titles)},
       0,
       6,
       "   Own Individual Number" + std::string(12, ' ') + "345"},
      {402,
       {std::begin(network_titles), std::end(network_titles)},
       0,
       3,
       "     Network Identity Code" + std::string(9, ' ') + "123"},
  };
  for (const Expected& e : listings) {
    EXPECT_EQ(printer_handler(set, e.code, " ./listing.txt "), 1);
    EXPECT_TRUE(shows("Listing sent to ./listing.txt")) << kit::screen_text(kit::screen());
  }
  const std::vector<std::string> lines = lines_of(file_text("listing.txt"));
  ASSERT_EQ(lines.size(), 5 + 4 * 31 + 5 + 6 * 31u);
  check_listing(lines, check_listing(lines, 0, listings[0]), listings[1]);
  EXPECT_EQ(pauses, 0);
  EXPECT_TRUE(keys.script_done());
}

TEST_F(Printing, AnotherCodePrintsTheDateHeaderAlone) {
  EXPECT_EQ(printer_handler(set, 499, "./listing.txt"), 1);
  EXPECT_EQ(file_text("listing.txt"), "\n\nDate  (d/m/y): 07/03/2026\n\n\n");
}

TEST(MakeDate, DayMonthAndFourDigitYear) {
  struct Case {
    int year, month, day;
    const char* text;
  };
  const Case cases[] = {{2026, 3, 7, "07/03/2026"}, {1999, 12, 31, "31/12/1999"}};
  for (const Case& c : cases) {
    static std::time_t when;
    when = local_noon(c.year, c.month, c.day);
    os::replace_wall_time([] { return when; });
    char text[11];
    make_date(text);
    EXPECT_STREQ(text, c.text);
  }
  os::replace_wall_time(nullptr);
}

TEST_F(Printing, ATargetThatIsNotReadyGivesTheMessageAfterTheWaitAndPrintsNothing) {
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  struct Case {
    const char* target;
    const char* missing;
  };
  const Case cases[] = {
      {"missing/listing.txt", "missing/listing.txt: No such file or directory"},
      {"./fifo", "./fifo: No such device or address"},  // no reader: never blocks
      // A missing device is not made a plain file, even for root.
      {"/dev/radioprog-test-printer", "/dev/radioprog-test-printer: No such file or directory"},
      {"no-such-spooler -d shop", "no spooler installed (no-such-spooler not found)"},
      {"   ", "no printer target set"},
  };
  for (const Case& c : cases) {
    pauses = paused_ms = 0;
    EXPECT_EQ(printer_handler(set, 401, c.target), 0) << c.target;
    EXPECT_TRUE(shows(std::string("Printer not ready: ") + c.missing))
        << kit::screen_text(kit::screen());
    EXPECT_EQ(pauses, 3) << c.target;
    EXPECT_EQ(paused_ms, 3000) << c.target;
  }
  EXPECT_FALSE(std::filesystem::exists("missing"));
  EXPECT_FALSE(std::filesystem::exists("/dev/radioprog-test-printer"));
  EXPECT_TRUE(keys.script_done());  // the message does not wait for a key
}

TEST_F(Printing, AFileTargetThroughAnotherUsersLinkInAStickyFolderIsRefused) {
  SKIP_UNLESS_ROOT();
  const std::string shared = test::sticky_folder();
  std::ofstream("secret") << "root's own";
  ASSERT_EQ(chmod("secret", 0600), 0);
  const std::string target = shared + "/listing.txt";
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  ASSERT_EQ(test::as_nobody("ln -s " + std::string(cwd) + "/secret " + target), 0);
  EXPECT_EQ(printer_handler(set, 401, target), 0);
  EXPECT_TRUE(shows("Printer not ready")) << kit::screen_text(kit::screen());
  EXPECT_TRUE(shows("another user's link in a shared sticky folder"))
      << kit::screen_text(kit::screen());
  EXPECT_EQ(file_text("secret"), "root's own");
}

TEST_F(Printing, ALongCauseIsCutAtItsStartToFitTheStatusLine) {
  const std::string deep = std::string(60, 'd') + "/listing.txt";
  EXPECT_EQ(printer_handler(set, 401, deep), 0);
  const std::string line =
      "Printer not ready: ..." + deep.substr(deep.size() - 29) + ": No such file or directory";
  ASSERT_EQ(line.size(), static_cast<std::size_t>(status_width));
  EXPECT_TRUE(shows(line)) << kit::screen_text(kit::screen());
}

TEST_F(Printing, APrinterThatBecomesReadyWithinTheWaitPrints) {
  test::ready_at_pause = 2;
  test::dir_made_ready = "later";
  EXPECT_EQ(printer_handler(set, 402, "later/listing.txt"), 1);
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(lines_of(file_text("later/listing.txt")).size(), 5 + 6 * 31u);
}

TEST_F(Printing, AListingGoesWholeToTheSpoolersInput) {
  ASSERT_EQ(printer_handler(set, 401, "./listing.txt"), 1);
  // tee, run without a shell, writes its standard input to the file named.
  EXPECT_EQ(printer_handler(set, 401, "tee spooled.txt"), 1);
  EXPECT_EQ(file_text("spooled.txt"), file_text("listing.txt"));
  EXPECT_TRUE(keys.script_done());
}

// The CUPS clients get the listing's title as the job's title, ahead of the
// target's own options so that a title there wins. Without lpstat on the PATH
// their destinations count as ready.
TEST_F(Printing, CupsClientsGetTheJobsTitle) {
  std::filesystem::create_directory("bin");
  for (const char* client : {"lp", "lpr"})
    write_script(std::string("bin/") + client,
                 "#!/bin/sh\n/bin/cat >/dev/null\nprintf '%s|' \"$@\" > args\n");
  const char* path = std::getenv("PATH");
  const std::string old_path = path ? path : "";
  setenv("PATH", (std::filesystem::current_path() / "bin").c_str(), 1);
  struct Case {
    int code;
    const char* target;
    const char* args;
    const char* shown;
  };
  const Case cases[] = {
      {401, "lp -d shop", "-t|radioprog unit & fleet data|-d|shop|", "Listing sent to shop"},
      {402, "lpr -P shop", "-T|radioprog network data|-P|shop|", "Listing sent to shop"},
      {402, "lp -t mine", "-t|radioprog network data|-t|mine|", "Listing sent to lp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printer_handler(set, c.code, c.target), 1) << c.target;
    EXPECT_EQ(file_text("args"), c.args);
    EXPECT_TRUE(shows(c.shown)) << kit::screen_text(kit::screen());
  }
  setenv("PATH", old_path.c_str(), 1);
}

TEST_F(Printing, APrinterThatCannotBeAddressedIsReportedAndGetsNothing) {
  write_script("not-a-program", "this is no program\n");
  std::filesystem::create_directory("tmp");
  struct Case {
    const char* target;
    const char* tmpdir;
    std::string message;
  };
  keys.wait_for("Can't address printer: ./not-a-program: Exec format error").key(key::enter);
  EXPECT_EQ(printer_handler(set, 401, "./not-a-program"), 0);
  EXPECT_TRUE(keys.script_done());
}

// The listing is put together in the program's own folder, never in a $TMPDIR
// that is missing or that another user owns: the spooler, run while the listing
// file is there, sees none in $TMPDIR.
TEST_F(Printing, TheListingIsMadeInTheProgramsOwnFolderNotInTmpdir) {
  write_script(
      "spool",
      "#!/bin/sh\n/bin/cat > spooled.txt\nls -A \"$TMPDIR\" > seen.txt 2>/dev/null || true\n");
  for (const std::string& tmpdir : test::unsafe_tmpdirs()) {
    SCOPED_TRACE(tmpdir);
    setenv("TMPDIR", tmpdir.c_str(), 1);
    EXPECT_EQ(printer_handler(set, 401, "./spool"), 1);
    unsetenv("TMPDIR");
    EXPECT_EQ(lines_of(file_text("spooled.txt")).size(), 5 + 4 * 31u);
    EXPECT_EQ(file_text("seen.txt"), "");
    EXPECT_TRUE(std::filesystem::is_empty("nobodys"));
    ASSERT_FALSE(os::scratch_folder().path().empty());  // made there, and removed
    EXPECT_FALSE(std::filesystem::exists(os::scratch_folder().path() + "/listing.txt"));
  }
}

TEST_F(Printing, ASpoolerThatFailsIsReported) {
  write_script("spooler", "#!/bin/sh\ncat >/dev/null\necho 'shop: out of paper' >&2\nexit 3\n");
  keys.wait_for("Printing failed: ./spooler exited with status 3: shop: out of paper")
      .key(key::enter);
  EXPECT_EQ(printer_handler(set, 402, "./spooler -d shop"), 0);
  EXPECT_TRUE(keys.script_done());
}

}  // namespace
