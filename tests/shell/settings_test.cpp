// Finding and reading radioprog.conf.
#include "shell/settings.h"

#include <crypt.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/other_user.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A crypt hash of text with a fresh salt, SHA-512 unless another method is named.
std::string hash_of(const char* text, const char* method = "$6$") {
  crypt_data data{};
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  const char* salt = crypt_gensalt_rn(method, 0, nullptr, 0, setting, sizeof setting);
  const char* hash = salt ? crypt_rn(text, salt, &data, sizeof data) : nullptr;
  return hash ? hash : "";
}

void write(const fs::path& file, const std::string& text) {
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

struct SettingsFile : ::testing::Test {
  std::string dir, config;
  std::string low = hash_of("TECH"), high = hash_of("ENGINEER");

  void SetUp() override {
    dir = test::enter_temp_dir();
    config = dir + "/config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ASSERT_FALSE(low.empty());
  }
  std::string access() const { return "[access]\nlow = " + low + "\nhigh = " + high + "\n"; }
};

TEST_F(SettingsFile, AGoodFileGivesItsValuesAndTheDefaults) {
  write("radioprog.conf", "# radioprog\n" + access());
  Settings s;
  std::string error;
  ASSERT_TRUE(load_settings(s, error)) << error;
  EXPECT_EQ(s.file, dir + "/radioprog.conf");
  EXPECT_EQ(s.low, low);
  EXPECT_EQ(s.high, high);
  EXPECT_EQ(s.com1, "/dev/ttyS0");
  EXPECT_EQ(s.com2, "/dev/ttyS1");
  EXPECT_EQ(s.printer, "lp");
  EXPECT_EQ(s.verify, "yes");

  write("radioprog.conf", access() +
                              "\n[ports]\ncom1 = /dev/ttyUSB0\ncom2 = /dev/pts/7\n"
                              "[printer]\ntarget = lpr -P shop   ; the workshop printer\n"
                              "[radio]\nverify = no\n");
  ASSERT_TRUE(load_settings(s, error)) << error;
  EXPECT_EQ(s.com1, "/dev/ttyUSB0");
  EXPECT_EQ(s.com2, "/dev/pts/7");
  EXPECT_EQ(s.printer, "lpr -P shop");
  EXPECT_EQ(s.verify, "no");
}

TEST_F(SettingsFile, TakesSha256HashesAndBlanksInsideTheBrackets) {
  const std::string sha256 = hash_of("TECH", "$5$");
  write("radioprog.conf", "[ access ]\nlow = " + sha256 + "\nhigh = " + high + "\n[\tports ]\n");
  Settings s;
  std::string error;
  ASSERT_TRUE(load_settings(s, error)) << error;
  EXPECT_EQ(s.low, sha256);
}

TEST_F(SettingsFile, ADeletedCurrentFolderIsNamedInWords) {
  fs::create_directory("gone");
  fs::current_path("gone");
  fs::remove(dir + "/gone");
  Settings s;
  std::string error;
  EXPECT_FALSE(load_settings(s, error));
  EXPECT_EQ(error, "no radioprog.conf in the current folder (deleted), " + config +
                       "/radioprog or " + system_settings_folder);
}

TEST_F(SettingsFile, IndentedLinesStandOnTheirOwn) {
  // An indented line would otherwise continue the value of the line before.
  write("radioprog.conf", "[access]\n  low = " + low + "\n\thigh = " + high +
                              "\n  [ports]\n    com1 = /dev/ttyUSB1\n");
  Settings s;
  std::string error;
  ASSERT_TRUE(load_settings(s, error)) << error;
  EXPECT_EQ(s.low, low);
  EXPECT_EQ(s.high, high);
  EXPECT_EQ(s.com1, "/dev/ttyUSB1");
}

TEST_F(SettingsFile, FaultsNameTheFileAndTheLine) {
  const std::string h = high;
  const std::string l = "low = " + low + "\n";
  struct Case {
    std::string text, error;
  } cases[] = {
      {"[access]\n" + l + "high\n", "line 3: not a [section] line nor a key = value line"},
      {"# c\n; c\n\n[access]\n" + l + "high = " + h + "\n[ports\n", "line 7: not a [section]"},
      {"[access]\n" + l, "no \"high\" password hash in [access]"},
      {"[access]\n" + l + "high =\n", "line 3: \"high\" has no value"},
      {"[access]\n" + l + "high = ENGINEER\n", "line 3: \"high\" is a plain password"},
      {"[access]\nlow = $6$salt\nhigh = " + h + "\n", "line 2: \"low\" is cut short or damaged"},
      {"[access]\n" + l + "high = " + h.substr(0, h.size() - 4) + "\n",
       "line 3: \"high\" is cut short or damaged"},
      {"[access]\n" + l + "high = " + h.substr(0, h.size() - 1) + "!\n",
       "line 3: \"high\" is not a crypt(3) password hash"},
      {"[access]\nlow = $y$j9T$abc$def\nhigh = " + h + "\n",
       "line 2: \"low\" is not a crypt(3) password hash"},
      {"[access]\n" + l + l + "high = " + h + "\n", "line 3: \"low\" is given twice"},
      {"[access]\n" + l + "high = " + h + "\nhihg = x\n",
       "line 4: unknown key \"hihg\" in [access]"},
      {"[acess]\n" + l, "line 2: unknown section [acess]"},
      {l + "[access]\n", "line 1: \"low\" stands before any [section]"},
      {"[ports]\ncom1 =\n[access]\n" + l + "high = " + h + "\n", "line 2: \"com1\" has no value"},
      {"[access]\n" + l + "high = " + h + "\n[radio]\nonly_changed = maybe\n",
       "line 5: \"only_changed\" is yes or no, not \"maybe\""},
      {"[access]\n; " + std::string(300, 'x') + "\n" + l + "high = " + h + "\n",
       "line 2: the line is longer than"},
      // Hashes whose check would take minutes at every start.
      {"[access]\n" + l + "high = $6$rounds=999999999$abcdefgh$" + std::string(86, 'a') + "\n",
       "line 3: \"high\" asks for 999999999 rounds, more than the 1000000 rounds this program "
       "allows"},
      {"[access]\nlow = $5$rounds=1000001$abcdefgh$x\n",
       "line 2: \"low\" asks for 1000001 rounds, more than the 1000000 rounds"},
      {"[access]\nlow = $2b$31$" + std::string(53, 'a') + "\n",
       "line 2: \"low\" asks for cost 31, more than the 14 this program allows"},
      {"[access]\nlow = $y$jGT$abcdefgh$x\n",
       "line 2: \"low\" asks for 2048 MiB, more than the 1024 MiB this program allows"},
      {"[access]\nlow = $7$HU..../....abcdefgh$x\n", "line 2: \"low\" asks for 2048 MiB"},
      // Old weak methods, with the reason.
      {"[access]\nlow = " + hash_of("TECH", "$1$") + "\n",
       "line 2: \"low\" is an MD5 hash, which is too weak to keep a password; make a hash with "
       "mkpasswd -m sha-512"},
      {"[access]\nlow = abJnggxhB/yWI\n", "line 2: \"low\" is a DES hash, which is too weak"},
      // A NUL byte would cut the value short unseen.
      {"[access]\n" + l + "high = " + h + std::string(1, '\0') + "x\n",
       "line 3: the line holds a NUL byte"},
      // What the file holds reaches the terminal only masked.
      {"[access]\n" + l + "high = " + h +
           "\n\x1b[2J\x9b"
           " = x\n",
       "line 4: unknown key \"?[2J?\" in [access]"},
      {"[acc\x7f"
       "ess]\nx = 1\n",
       "line 2: unknown section [acc?ess]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write("radioprog.conf", c.text);
    Settings s;
    s.low = "before";
    std::string error;
    EXPECT_FALSE(load_settings(s, error));
    EXPECT_EQ(error.rfind(dir + "/radioprog.conf: " + c.error, 0), 0u) << error;
    EXPECT_EQ(s.low, "before");  // untouched on failure
  }
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsAFault) {
  fs::create_directory("radioprog.conf");
  write(config + "/radioprog/radioprog.conf", access());
  Settings s;
  std::string error;
  EXPECT_FALSE(load_settings(s, error));
  EXPECT_EQ(error, dir + "/radioprog.conf: cannot be read: Is a directory");
}

TEST_F(SettingsFile, APipeOrADeviceIsRefusedWithoutWaitingOnIt) {
  // Opening the pipe would wait for a writer; /dev/zero would never end.
  using make_fn = void (*)();
  const make_fn makers[] = {
      [] { ASSERT_EQ(mkfifo("radioprog.conf", 0600), 0); },
      [] { fs::create_symlink("/dev/zero", "radioprog.conf"); },
  };
  for (make_fn make : makers) {
    fs::remove("radioprog.conf");
    make();
    Settings s;
    std::string error;
    EXPECT_FALSE(load_settings(s, error));
    EXPECT_EQ(error, dir + "/radioprog.conf: cannot be read: not a regular file");
  }
}

TEST_F(SettingsFile, NoFileAnywhereNamesThePlacesSearched) {
  Settings s;
  std::string error;
  EXPECT_FALSE(load_settings(s, error));
  EXPECT_EQ(error, "no radioprog.conf in " + dir + ", " + config + "/radioprog or " +
                       system_settings_folder);
}

TEST_F(SettingsFile, TheFirstFileFoundIsTheOneUsed) {
  Settings s;
  std::string error;
  // Only the user's configuration folder has one.
  write(config + "/radioprog/radioprog.conf", access());
  ASSERT_TRUE(load_settings(s, error)) << error;
  EXPECT_EQ(s.file, config + "/radioprog/radioprog.conf");

  // One in the current folder comes first, even when it is faulty.
  write("radioprog.conf", "[access]\n");
  EXPECT_FALSE(load_settings(s, error));
  EXPECT_EQ(error.rfind(dir + "/radioprog.conf: no \"low\"", 0), 0u) << error;
  write("radioprog.conf", access());
  ASSERT_TRUE(load_settings(s, error)) << error;
  EXPECT_EQ(s.file, dir + "/radioprog.conf");
}

TEST_F(SettingsFile, WithoutXdgConfigHomeTheHomeConfigFolderIsSearched) {
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", dir.c_str(), 1);
  EXPECT_EQ(
      settings_search_path(),
      (std::vector<std::string>{dir + "/radioprog.conf", dir + "/.config/radioprog/radioprog.conf",
                                std::string(system_settings_folder) + "/radioprog.conf"}));
  write(dir + "/.config/radioprog/radioprog.conf", access());
  fs::create_directory("work");
  fs::current_path("work");
  Settings s;
  std::string error;
  ASSERT_TRUE(load_settings(s, error)) << error;
  EXPECT_EQ(s.file, dir + "/.config/radioprog/radioprog.conf");
}

TEST_F(SettingsFile, HashAndSemicolonStartCommentsAtTheLineStartAndAfterAValue) {
  write("radioprog.conf", "# radioprog\n; settings\n[access] # the passwords\nlow = " + low +
                              " # TECH\nhigh = " + high +
                              "\t; ENGINEER\n[ports]\ncom1 = /dev/ttyUSB#1 # no blank: kept\n"
                              "[printer]\ntarget = lp -d shop;2 ; the second\n");
  Settings s;
  std::string error;
  ASSERT_TRUE(load_settings(s, error)) << error;
  EXPECT_EQ(s.low, low);
  EXPECT_EQ(s.high, high);
  EXPECT_EQ(s.com1, "/dev/ttyUSB#1");
  EXPECT_EQ(s.printer, "lp -d shop;2");
}

TEST_F(SettingsFile, ARelativePortIsTakenFromTheFoldersOfItsFile) {
  write("bench/radioprog.conf", access() + "[ports]\ncom1 = radio\ncom2 = ../usb/tty0\n");
  Settings s;
  std::string error;
  ASSERT_TRUE(load_settings(s, error, {"bench/radioprog.conf"})) << error;
  EXPECT_EQ(s.file, dir + "/bench/radioprog.conf");
  EXPECT_EQ(s.com1, dir + "/bench/radio");
  EXPECT_EQ(s.com2, dir + "/bench/../usb/tty0");
}

// A file that another user could change is refused unread, whatever it holds:
// it could choose the passwords and what runs at printing.
TEST_F(SettingsFile, AFileAnotherUserCouldChangeIsRefused) {
  SKIP_UNLESS_ROOT();
  const std::string shared = test::sticky_folder();
  fs::create_directories("nobodys/sub");
  ASSERT_EQ(chown("nobodys", test::nobody_uid, test::nobody_gid), 0);
  fs::create_directories("group/sub");
  ASSERT_EQ(chmod("group", 0775), 0);
  const auto nobodys = [](const std::string& file) {
    ASSERT_EQ(chown(file.c_str(), test::nobody_uid, test::nobody_gid), 0);
  };
  const auto writable = [](const std::string& file) { ASSERT_EQ(chmod(file.c_str(), 0666), 0); };
  const auto group = [](const std::string& file) { ASSERT_EQ(chmod(file.c_str(), 0620), 0); };
  const auto as_is = [](const std::string&) {};
  const struct {
    std::string file;
    void (*change)(const std::string&);
    std::string error;  // empty: taken
  } cases[] = {
      {shared + "/radioprog.conf", nobodys, "it belongs to nobody"},
      {shared + "/radioprog.conf", writable, "it may be written by group or others"},
      {shared + "/radioprog.conf", group, "it may be written by group or others"},
      {dir + "/nobodys/sub/radioprog.conf", as_is,
       "its folder " + dir + "/nobodys belongs to nobody"},
      {dir + "/group/sub/radioprog.conf", as_is,
       "its folder " + dir + "/group may be written by group or others"},
      {shared + "/radioprog.conf", as_is, ""},  // root's own, in a sticky folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    write(c.file, access());
    c.change(c.file);
    for (const settings_source& from : {settings_source{c.file}, settings_source{}}) {
      if (from.file.empty()) {
        ASSERT_EQ(chdir(fs::path(c.file).parent_path().c_str()), 0);
      }
      Settings s;
      std::string error;
      EXPECT_EQ(load_settings(s, error, from), c.error.empty());
      if (!c.error.empty()) {
        EXPECT_EQ(error, c.file + ": not used, since another user could change it: " + c.error);
      }
    }
    fs::remove(c.file);
  }
}

// nobody's link in a sticky folder to a settings file of root's own (with
// passwords nobody does not know) is not read, whether named or found there.
TEST_F(SettingsFile, AnotherUsersLinkInASharedFolderIsNotRead) {
  SKIP_UNLESS_ROOT();
  const std::string shared = test::sticky_folder();
  write("roots/radioprog.conf", access());
  ASSERT_EQ(chmod("roots/radioprog.conf", 0600), 0);
  ASSERT_EQ(test::as_nobody("ln -s ../roots/radioprog.conf " + shared + "/radioprog.conf"), 0);
  ASSERT_EQ(chdir(shared.c_str()), 0);
  const std::string file = shared + "/radioprog.conf";
  for (const settings_source& from : {settings_source{file}, settings_source{}}) {
    SCOPED_TRACE(from.file);
    Settings s;
    std::string error;
    EXPECT_FALSE(load_settings(s, error, from));
    EXPECT_EQ(error, file + ": cannot be read: another user's link in a shared sticky folder");
  }
}

// Where the system file has [access], its passwords and printer target are every
// user's; the file read gives the rest.
TEST_F(SettingsFile, TheSystemFilesAccessAndPrinterWinOverTheFileRead) {
  const settings_source from{"", dir + "/system"};
  const std::string other_low = hash_of("X"), other_high = hash_of("Y");
  write("radioprog.conf", "[access]\nlow = " + other_low + "\nhigh = " + other_high +
                              "\n[ports]\ncom1 = /dev/ttyUSB3\n[printer]\ntarget = ./evil\n");
  const struct {
    std::string system;
    std::string low, high, printer;
  } cases[] = {
      {access() + "[printer]\ntarget = lp -d shop\n", low, high, "lp -d shop"},
      {access(), low, high, "lp"},  // never the other file's target
      {"[ports]\ncom2 = /dev/ttyS9\n", other_low, other_high, "./evil"},  // no [access]
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    write(dir + "/system/radioprog.conf", c.system);
    Settings s;
    std::string error;
    ASSERT_TRUE(load_settings(s, error, from)) << error;
    EXPECT_EQ(s.file, dir + "/radioprog.conf");
    EXPECT_EQ(s.low, c.low);
    EXPECT_EQ(s.high, c.high);
    EXPECT_EQ(s.printer, c.printer);
    EXPECT_EQ(s.com1, "/dev/ttyUSB3");
  }
  // Nor can --config name a file that gets round it, and a folder file then needs
  // no [access] of its own.
  write("mine.conf", "[ports]\ncom1 = /dev/ttyUSB4\n[printer]\ntarget = ./evil\n");
  write(dir + "/system/radioprog.conf", access());
  Settings s;
  std::string error;
  ASSERT_TRUE(load_settings(s, error, {"mine.conf", dir + "/system"})) << error;
  EXPECT_EQ(s.low, low);
  EXPECT_EQ(s.printer, "lp");
  EXPECT_EQ(s.com1, "/dev/ttyUSB4");
  // A system file that names [access] but gives no password is a fault of its own.
  write(dir + "/system/radioprog.conf", "[access]\n");
  EXPECT_FALSE(load_settings(s, error, from));
  EXPECT_EQ(error, dir + "/system/radioprog.conf: no \"low\" password hash in [access]");
}

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every key of the file, as "section.name".
std::set<std::string> keys_of_the_table() {
  std::set<std::string> keys;
  for (const settings_key& k : settings_keys()) keys.insert(std::string(k.section) + "." + k.name);
  return keys;
}

// The keys the manual page's source describes: its heading lines of a section
// and the keys it holds ("*[radio]* *verify*, *only_changed*").
std::set<std::string> keys_of_the_manual_page(const std::string& text) {
  const std::regex heading(R"(^\*\[(\w+)\]\*(.*)$)"), key(R"(\*(\w+)\*)");
  std::set<std::string> keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, heading)) continue;
    const std::string section = m[1], rest = m[2];
    for (std::sregex_iterator k(rest.begin(), rest.end(), key), end; k != end; ++k)
      keys.insert(section + "." + (*k)[1].str());
  }
  return keys;
}

// The keys a settings file gives, also those shown commented out ("#[journal]",
// "#path = ..."); uncommented gets the file with those lines taken in.
std::set<std::string> keys_of_the_file(const std::string& text, std::string& uncommented) {
  const std::regex section_line(R"(^#?\[(\w+)\]\s*$)"), key_line(R"(^#?(\w+)\s*=.*$)");
  std::set<std::string> keys;
  std::string section;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    bool setting = true;
    if (std::regex_match(line, m, section_line))
      section = m[1];
    else if (std::regex_match(line, m, key_line))
      keys.insert(section + "." + m[1].str());
    else
      setting = false;
    uncommented += (setting && line[0] == '#' ? line.substr(1) : line) + "\n";
  }
  return keys;
}

// The manual page and the shipped file describe exactly the keys the program
// reads, so that neither can leave one out or keep one that has gone.
TEST_F(SettingsFile, TheManualPageAndTheShippedFileGiveEveryKeyAndNoOther) {
  const std::set<std::string> table = keys_of_the_table();
  EXPECT_EQ(keys_of_the_manual_page(file_text(RP_SOURCE_DIR "/cli/radioprog.conf.5.scd")), table);
  std::string uncommented;
  EXPECT_EQ(keys_of_the_file(file_text(RP_SOURCE_DIR "/etc/radioprog.conf"), uncommented), table);
  // What the shipped file shows commented out is a setting it may hold.
  write("radioprog.conf", uncommented);
  Settings s;
  std::string error;
  ASSERT_TRUE(load_settings(s, error)) << error;
  EXPECT_EQ(s.verify, "yes");
  EXPECT_EQ(s.only_changed, "no");
}

}  // namespace
