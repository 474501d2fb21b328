// The file selection window through the headless screen: listings, names that
// are refused, the overwrite question, the ".dat" rule, leaving, the name offered
// again, and a save and load round trip.
#include "files/file_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/default_data.h"
#include "data/records.h"
#include "files/datafile.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "tests/support/other_user.h"
#include "tests/support/screen.h"

namespace {

namespace fs = std::filesystem;
using kit::screen_at;
using kit::screen_has;

const char prompt_text[] = " Default extension is:       '.dat' ";

void write_file(const std::string& name, const std::string& content) {
  std::ofstream(name, std::ios::binary) << content;
}

std::string file_text(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry of the current directory, folders included.
std::set<std::string> entries() {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.insert(e.path().filename().string());
  return names;
}

struct FileWindow : ::testing::Test {
  kit::Headless& keys = test::headless();
  file_entry entry;  // kept for the test's calls, as the program keeps it
  data_set set;      // what the window saves and loads

  void SetUp() override {
    test::enter_temp_dir();
    vsetkey(FA_COMPLETE, key::f10);  // the program's form keys
    vsetkey(FA_CLEAR, key::f3);
    vcreat(1, 1, 1, 0);
    setup_windows();
    ASSERT_EQ(set_default_data(set, 1, copy::screen), 1);
  }

  // Types a new name into the entry field and enters it.
  kit::Headless& enter_name(const std::string& name) {
    return keys.key(key::f3).type(name).key(key::enter);
  }
  // The directory window's interior rows and title (on its frame).
  static std::string dir_row(const kit::Grid& g, int r) { return screen_at(g, 3 + r, 1, 78); }
  static std::string entry_line(const kit::Grid& g) { return screen_at(g, 13, 7, 65); }
};

TEST_F(FileWindow, AStarListsTheNormalFilesInColumnsWhileTheNextNameIsTyped) {
  for (const char* n :
       {"g.dat", "b.dat", "a.dat", "c.bin", "d.dat", "e.dat", "f.dat", "noext", ".h.dat"})
    write_file(n, "x");
  fs::create_directory("folder.dat");
  enter_name("*.*").snap();
  keys.key(key::f3).type("ne").snap().key(key::esc);
  EXPECT_EQ(file_handler(set, 101, entry), 0);

  const kit::Grid& listed = keys.snaps()[0];
  EXPECT_TRUE(screen_has(listed, "< DIR *.* >"));
  // Sorted, 13 columns each, six to a row; every normal file, dotless ones too,
  // but no hidden file or folder.
  EXPECT_EQ(dir_row(listed, 0),
            "a.dat        b.dat        c.bin        d.dat        e.dat        f.dat        ");
  EXPECT_EQ(dir_row(listed, 1), "g.dat        noext" + std::string(60, ' '));
  EXPECT_EQ(dir_row(listed, 2), std::string(78, ' '));
  EXPECT_TRUE(screen_has(listed, prompt_text));

  const kit::Grid& typing = keys.snaps()[1];
  EXPECT_EQ(dir_row(typing, 0), dir_row(listed, 0));
  EXPECT_EQ(entry_line(typing), "Enter filename: ne" + std::string(47, ' '));

  // Leaving removes both windows and the status line.
  const kit::Grid& after = kit::screen();
  EXPECT_FALSE(screen_has(after, "< DIR"));
  EXPECT_FALSE(screen_has(after, "Enter filename"));
  EXPECT_FALSE(screen_has(after, "ESC to main menu"));
}

TEST_F(FileWindow, APatternWithAFolderListsThatFolder) {
  fs::create_directory("sub");
  write_file("sub/y.dat", "y");
  write_file("sub/x.dat", "x");
  write_file("sub/w.txt", "w");
  write_file("z.dat", "z");
  enter_name("sub/*.dat").snap().key(key::esc);
  EXPECT_EQ(file_handler(set, 104, entry), 0);
  const kit::Grid& g = keys.snaps()[0];
  EXPECT_TRUE(screen_has(g, "< DIR sub/*.dat >"));
  EXPECT_EQ(dir_row(g, 0), "x.dat        y.dat" + std::string(60, ' '));
}

TEST_F(FileWindow, LongNamesAreShownWholeAndKeptApart) {
  const std::string long_name = std::string(86, 'L') + ".dat";  // longer than a row
  const std::string thirteen = "Mthirteen.dat";
  for (const std::string& n : {long_name, thirteen, std::string("b.dat")}) write_file(n, "x");
  enter_name("*").snap().key(key::esc);
  EXPECT_EQ(file_handler(set, 101, entry), 0);
  const kit::Grid& g = keys.snaps()[0];
  EXPECT_EQ(dir_row(g, 0), long_name.substr(0, 78));
  EXPECT_EQ(dir_row(g, 1).substr(0, 40), long_name.substr(78) + " " + thirteen + " b.dat        ");
}

// Names and patterns that lead back to the entry with a message, touching no file.
struct Refusal {
  int code;
  const char* typed;
  const char* message;
};

TEST_F(FileWindow, RefusedNamesShowWhyAndAskAgain) {
  const Refusal cases[] = {
      {101, "*.xyz", "No files match this criteria"},
      {101, "my file", "Invalid file name"},
      {101, "a+b", "Invalid file name"},
      {104, "missing", "'missing.dat'  doesn't exist in default/nominated directory"},
      {102, "folder", "'folder.dat'  doesn't exist in default/nominated directory"},
      {101, "nodir/x", "Can't open nodir/x.dat"},
      {103, "bad", "The chosen file doesn't contain radio data, access denied"},
  };
  fs::create_directory("folder.dat");
  // This program's version, then no key text of radio data.
  const std::string bad = std::string("\x02\x00\x07\x00", 4) + std::string(1627, 'Z');
  write_file("bad.dat", bad);
  const std::set<std::string> before = entries();
  for (const Refusal& c : cases) {
    enter_name(c.typed).wait_for(c.message).key(' ');
    keys.wait_for(prompt_text).wait_for("Enter filename: ").key(key::esc);
    EXPECT_EQ(file_handler(set, c.code, entry), 0) << c.typed;
    EXPECT_TRUE(keys.script_done()) << c.typed;
    EXPECT_EQ(entries(), before) << c.typed;
  }
  EXPECT_EQ(file_text("bad.dat"), bad);
}

// In a sticky folder such as /tmp, a save goes through no link another user
// made, and over another user's file it leaves the file theirs.
TEST_F(FileWindow, ASaveInASharedFolderNeitherFollowsAStrangersLinkNorTakesTheirFile) {
  SKIP_UNLESS_ROOT();
  const std::string shared = test::sticky_folder();
  write_file("secret", "root's own");
  ASSERT_EQ(chmod("secret", 0600), 0);
  ASSERT_EQ(test::as_nobody("cd " + shared +
                            " && ln -s ../secret link.dat && umask 077 && "
                            "echo theirs > theirs.dat"),
            0);
  enter_name("shared/link.dat").wait_for("File already exists, overwrite ?  y/n").key('y');
  keys.wait_for("Can't open shared/link.dat: another user's link in a shared sticky folder")
      .key(' ');
  keys.wait_for(prompt_text).wait_for("Enter filename: ").key(key::esc);
  EXPECT_EQ(file_handler(set, 101, entry), 0);
  EXPECT_EQ(file_text("secret"), "root's own");
  EXPECT_TRUE(fs::is_symlink("shared/link.dat"));

  enter_name("shared/theirs.dat").wait_for("File already exists, overwrite ?  y/n").key('y');
  keys.wait_for("Data successfully written into file: 'shared/theirs.dat'").key(' ');
  EXPECT_EQ(file_handler(set, 101, entry), 1);
  EXPECT_TRUE(keys.script_done());
  struct stat st {};
  ASSERT_EQ(stat("shared/theirs.dat", &st), 0);
  EXPECT_EQ(st.st_uid, test::nobody_uid);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(fs::file_size("shared/theirs.dat"), data_file_size);
}

TEST_F(FileWindow, AnEmptyNameOrEscLeavesWithoutTouchingFiles) {
  write_file("keep.dat", "keep");
  for (int code : {101, 104}) {
    enter_name("");
    EXPECT_EQ(file_handler(set, code, entry), 0);
    keys.key(key::f3).type("keep").key(key::esc);
    EXPECT_EQ(file_handler(set, code, entry), 0);
  }
  EXPECT_TRUE(keys.script_done());
  EXPECT_EQ(entries(), std::set<std::string>{"keep.dat"});
  EXPECT_EQ(file_text("keep.dat"), "keep");
}

TEST_F(FileWindow, TheOverwriteQuestionGuardsAnExistingFile) {
  write_file("old.dat", "keep");
  const char question[] = "File already exists, overwrite ?  y/n";
  enter_name("old").wait_for(question).key('n');
  keys.wait_for(prompt_text).key(key::esc);
  EXPECT_EQ(file_handler(set, 101, entry), 0);
  EXPECT_EQ(file_text("old.dat"), "keep");

  enter_name("old").wait_for(question).key('Y');
  keys.wait_for("Data successfully written into file: 'old.dat'").key(' ');
  EXPECT_EQ(file_handler(set, 101, entry), 1);
  EXPECT_EQ(fs::file_size("old.dat"), data_file_size);
}

// The name a typed name is saved under.
struct Naming {
  const char* typed;
  const char* used;
};

TEST_F(FileWindow, DotDatIsAddedWhenTheLastPartOfTheNameHasNoDot) {
  const Naming cases[] = {
      {"unit7", "unit7.dat"},
      {"Unit7.BIN", "Unit7.BIN"},            // its own extension, case kept
      {"sub/../plain", "sub/../plain.dat"},  // the dots of ".." do not count
      {"sub.d/inner", "sub.d/inner.dat"},    // nor one in a folder name
      {"sub.d/inner.old", "sub.d/inner.old"},
  };
  fs::create_directory("sub");
  fs::create_directory("sub.d");
  for (const Naming& c : cases) {
    const std::string message =
        std::string("Data successfully written into file: '") + c.used + "'";
    enter_name(c.typed).wait_for(message);
    keys.key(' ');
    std::string file;
    EXPECT_EQ(file_handler(set, 101, entry, &file), 1) << c.typed;
    EXPECT_EQ(file, c.used);  // the name used, as the service record names it
    EXPECT_TRUE(fs::is_regular_file(c.used)) << c.typed;
    EXPECT_EQ(fs::file_size(c.used), data_file_size) << c.typed;
  }
  EXPECT_FALSE(fs::exists("plain"));
}

TEST_F(FileWindow, TheNameTypedLastIsOfferedAgain) {
  enter_name("first").key(' ');
  ASSERT_EQ(file_handler(set, 101, entry), 1);
  // The next Disk entry shows the name; Enter takes it as it stands.
  keys.snap().key(key::enter).wait_for("Data successfully read from file: 'first.dat'").key(' ');
  EXPECT_EQ(file_handler(set, 104, entry), 1);
  EXPECT_EQ(entry_line(keys.snaps()[0]), "Enter filename: first" + std::string(44, ' '));
}

std::vector<uint8_t> screen_copy(const data_set& set, record_id r) {
  const std::span<const uint8_t> bytes = set.screen(r);
  return {bytes.begin(), bytes.end()};
}

TEST_F(FileWindow, SaveThenLoadRestoresTheScreenCopy) {
  for (const record_id r : all_records)
    for (std::size_t i = 0; i < record_size(r); ++i)
      set.copy_of(r, copy::screen)[i] = static_cast<uint8_t>(i * 7 + r * 29 + 3);
  const data_set saved = set;

  enter_name("set").key(' ');
  ASSERT_EQ(file_handler(set, 101, entry), 1);
  for (const record_id r : all_records)
    std::memset(set.copy_of(r, copy::screen), 0xEE, record_size(r));

  // " load a network " takes only the network records.
  enter_name("set").key(' ');
  ASSERT_EQ(file_handler(set, 102, entry), 1);
  EXPECT_EQ(screen_copy(set, REC_NETWK), screen_copy(saved, REC_NETWK));
  EXPECT_EQ(screen_copy(set, REC_NETWK2), screen_copy(saved, REC_NETWK2));
  EXPECT_EQ(screen_copy(set, REC_UNIT), std::vector<uint8_t>(unit_size, 0xEE));

  enter_name("set.dat").key(' ');
  ASSERT_EQ(file_handler(set, 104, entry), 1);
  for (const record_id r : all_records) EXPECT_EQ(screen_copy(set, r), screen_copy(saved, r)) << r;
}

// A typed e acute (0x82 on the screen) reaches the file system as UTF-8, and the
// names listed come back in the screen's character set, so that one can be typed
// as it is shown; names the screen cannot show are left out, with a note.
TEST_F(FileWindow, NamesCrossBetweenTheScreenAndTheFileSystemAsUtf8) {
  enter_name("caf\x82").key(' ');
  ASSERT_EQ(file_handler(set, 101, entry), 1);
  EXPECT_EQ(entries(), (std::set<std::string>{"caf\xC3\xA9.dat"}));

  fs::copy_file("caf\xC3\xA9.dat", "r\xC3\xA9sum\xC3\xA9.dat");
  write_file("\xFF.dat", "x");                      // no UTF-8
  write_file("\xE6\x97\xA5\xE6\x9C\xAC.dat", "x");  // no code page 437 characters
  write_file(
      "\xCE\xB2"
      "eta.dat",
      "x");  // Greek beta would come back as sharp s
  enter_name("*.*").snap();
  enter_name("r\x82sum\x82").key(' ');
  ASSERT_EQ(file_handler(set, 104, entry), 1);

  const std::string listed = dir_row(keys.snaps()[0], 0) + dir_row(keys.snaps()[0], 1);
  EXPECT_NE(listed.find("caf\x82.dat"), std::string::npos) << listed;
  EXPECT_NE(listed.find("r\x82sum\x82.dat"), std::string::npos) << listed;
  EXPECT_NE(listed.find("(3 names with characters this screen cannot show)"), std::string::npos)
      << listed;
}

TEST(FileNames, EveryInvalidCharacterIsRefused) {
  const std::string invalid = " !()*+,;<=>?[]`'{|}~";
  ASSERT_EQ(invalid.size(), 20u);
  for (char c : invalid) {
    const std::string name = std::string("ab") + c + "c.dat";
    EXPECT_EQ(check_file_name(name.c_str()), 0) << name;
  }
  for (const char* name : {"radio-1_B.dat", "../sets/net.dat", "/tmp/a#b@c%.x", "\x8e.dat"})
    EXPECT_EQ(check_file_name(name), 1) << name;
}

TEST(FileNames, OnlyADotInTheLastPartIsAnExtension) {
  const struct {
    const char* name;
    int16_t has;
  } cases[] = {{"plain", 0},  {"", 0},          {"sub/name", 0},        {"a.b", 1},
               {"..", 1},     {"sub.d/x", 0},   {"../tools/sample", 0}, {"x.", 1},
               {"sub/.h", 1}, {"/a.b/c.dat", 1}};
  for (const auto& c : cases) EXPECT_EQ(find_extension(c.name), c.has) << c.name;
}

}  // namespace
