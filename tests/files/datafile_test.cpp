// Data files: the byte layout, parsing of whole, older, short and foreign files,
// the load variants, and writes that fail.
#include "files/datafile.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "data/default_data.h"
#include "data/records.h"
#include "kit/status.h"
#include "tests/support/screen.h"

namespace {

// The five records of one copy, in file order.
struct records {
  std::vector<uint8_t> unit, fleet, netwk, unit2, netwk2;
  bool operator==(const records&) const = default;
};

struct record_ref {
  record_id record;
  std::vector<uint8_t> records::*member;
  std::size_t size() const { return record_size(record); }
};
const record_ref refs[] = {
    {REC_UNIT, &records::unit},   {REC_FLEET, &records::fleet},   {REC_NETWK, &records::netwk},
    {REC_UNIT2, &records::unit2}, {REC_NETWK2, &records::netwk2},
};

records copy_of(const data_set& set, copy which) {
  records r;
  for (const record_ref& ref : refs) {
    const uint8_t* p = set.copy_of(ref.record, which);
    r.*ref.member = {p, p + ref.size()};
  }
  return r;
}

void set_copy(data_set& set, copy which, const records& r) {
  for (const record_ref& ref : refs)
    std::memcpy(set.copy_of(ref.record, which), (r.*ref.member).data(), ref.size());
}

// A data set whose every byte tells record, offset and seed apart from the others.
records pattern(int seed) {
  records r;
  int rec = 0;
  for (const record_ref& ref : refs) {
    auto& v = r.*ref.member;
    v.resize(ref.size());
    for (std::size_t i = 0; i < ref.size(); ++i)
      v[i] = static_cast<uint8_t>(i * 31 + seed * 71 + rec * 13 + 1);
    ++rec;
  }
  return r;
}

records defaults() {
  return {{dflt.unit, dflt.unit + unit_size},
          {dflt.fleet, dflt.fleet + fleet_size},
          {dflt.netwk, dflt.netwk + netwk_size},
          {dflt.unit2, dflt.unit2 + unit2_size},
          {dflt.netwk2, dflt.netwk2 + netwk2_size}};
}

// The file image of a data set whose screen copies are r.
std::vector<uint8_t> image_of(const records& r) {
  data_set set;
  set_copy(set, copy::screen, r);
  const auto image = build_data_file(set);
  return {image.begin(), image.end()};
}

std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> dir_entries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  while (dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names.push_back(e->d_name);
  closedir(d);
  return names;
}

// ---- the image and its parsing ----

TEST(DataFile, ImageLayout) {
  const records r = pattern(1);
  const std::vector<uint8_t> image = image_of(r);
  ASSERT_EQ(image.size(), 1631u);
  const std::vector<uint8_t> version = {2, 0, 7, 0};
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 4), version);
  std::vector<uint8_t> key(30);
  std::memcpy(key.data(), "Trunked Radio Data File", 23);
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 4, image.begin() + 34), key);
  const struct {
    std::size_t offset;
    const std::vector<uint8_t>& record;
  } at[] = {{34, r.unit}, {473, r.fleet}, {555, r.netwk}, {1503, r.unit2}, {1583, r.netwk2}};
  for (const auto& a : at)
    EXPECT_EQ(
        std::vector<uint8_t>(image.begin() + a.offset, image.begin() + a.offset + a.record.size()),
        a.record)
        << a.offset;
}

TEST(DataFile, ParseLoadsWholeRecordsIntoTheRadioCopy) {
  data_set set;
  const records file = pattern(1), before = pattern(2);
  const records mixed_short_unit2 = {file.unit, file.fleet, file.netwk, before.unit2,
                                     before.netwk2};
  const records mixed_short_netwk2 = {file.unit, file.fleet, file.netwk, file.unit2, before.netwk2};
  std::vector<uint8_t> oversized = image_of(file);
  oversized.resize(1700, 0xEE);
  const struct {
    std::size_t size;
    file_check check;
    bool has_unit2, has_netwk2;
    const records& radio;
  } cases[] = {
      {0, file_check::short_file, false, false, before},
      {3, file_check::short_file, false, false, before},
      {4, file_check::short_file, false, false, before},  // the version, but no key text
      {33, file_check::short_file, false, false, before},
      {34, file_check::short_file, false, false, before},
      {1502, file_check::short_file, false, false, before},
      {1503, file_check::loaded, false, false, mixed_short_unit2},
      {1582, file_check::loaded, false, false, mixed_short_unit2},
      {1583, file_check::loaded, true, false, mixed_short_netwk2},
      {1630, file_check::loaded, true, false, mixed_short_netwk2},
      {1631, file_check::loaded, true, true, file},
      {1700, file_check::loaded, true, true, file},  // bytes after the last record are ignored
  };
  for (const auto& c : cases) {
    set_copy(set, copy::screen, pattern(3));
    set_copy(set, copy::radio, before);
    const file_contents got = parse_data_file(set, {oversized.data(), c.size});
    EXPECT_EQ(got.check, c.check) << c.size;
    EXPECT_EQ(got.has_unit2, c.has_unit2) << c.size;
    EXPECT_EQ(got.has_netwk2, c.has_netwk2) << c.size;
    EXPECT_EQ(got.has_version, c.size >= 4) << c.size;
    EXPECT_FALSE(got.other_version) << c.size;
    EXPECT_TRUE(copy_of(set, copy::radio) == c.radio) << c.size;
    EXPECT_TRUE(copy_of(set, copy::screen) == pattern(3)) << c.size;
  }
}

TEST(DataFile, KeyTextMustBePartOfTheSystemsKey) {
  data_set set;
  const struct {
    const char* key;
    bool accepted;
  } cases[] = {
      {"Trunked Radio Data File", true},
      {"", true},
      {"Radio Data", true},
      {"File", true},
      {"Trunked Radio Data File!", false},
      {"trunked radio data file", false},
      {"XYZ", false},
      {"Trunked Radio Data File Trunke", false},  // 30 bytes, no zero byte
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> image = image_of(pattern(1));
    std::fill(image.begin() + 4, image.begin() + 34, 0);
    std::memcpy(&image[4], c.key, std::strlen(c.key));
    set_copy(set, copy::radio, pattern(2));
    const file_contents got = parse_data_file(set, image);
    EXPECT_EQ(got.check, c.accepted ? file_check::loaded : file_check::not_radio_data) << c.key;
    EXPECT_TRUE(copy_of(set, copy::radio) == (c.accepted ? pattern(1) : pattern(2))) << c.key;
  }
}

TEST(DataFile, OtherVersionIsReportedAndLoaded) {
  data_set set;
  std::vector<uint8_t> image = image_of(pattern(1));
  image[1] = 1;  // major 0x0102
  image[2] = 6;
  const file_contents got = parse_data_file(set, image);
  EXPECT_EQ(got.check, file_check::loaded);
  EXPECT_TRUE(got.other_version);
  EXPECT_EQ(got.version[0], 0x0102);
  EXPECT_EQ(got.version[1], 6);
  EXPECT_TRUE(copy_of(set, copy::radio) == pattern(1));
}

// The file offset of each record of refs.
constexpr std::size_t file_offsets[] = {34, 473, 555, 1503, 1583};

// The radio copy after a parse of image that loads: every record the image holds
// whole comes from it, the others stay as they were.
records loaded_over(const std::vector<uint8_t>& image, const records& before) {
  records r = before;
  for (std::size_t i = 0; i < std::size(refs); ++i) {
    const std::size_t at = file_offsets[i], size = refs[i].size();
    if (image.size() >= at + size) r.*refs[i].member = {&image[at], &image[at] + size};
  }
  return r;
}

// Parses image over known copies: only the radio copy may change, to the image's
// whole records when the parse loads, else not at all.
void check_parse(const std::vector<uint8_t>& image, file_check expected, const std::string& what) {
  data_set set;
  set_copy(set, copy::screen, pattern(3));
  set_copy(set, copy::radio, pattern(2));
  const file_contents got = parse_data_file(set, image);
  const bool loads = expected == file_check::loaded;
  EXPECT_EQ(got.check, expected) << what;
  EXPECT_EQ(got.has_unit2, loads && image.size() >= 1583) << what;
  EXPECT_EQ(got.has_netwk2, loads && image.size() >= 1631) << what;
  EXPECT_TRUE(copy_of(set, copy::radio) == (loads ? loaded_over(image, pattern(2)) : pattern(2)))
      << what;
  EXPECT_TRUE(copy_of(set, copy::screen) == pattern(3)) << what;
}

TEST(DataFile, ParseSurvivesEveryTruncationAndNoise) {
  std::vector<uint8_t> whole = image_of(pattern(1));
  whole.resize(whole.size() + 8, 0x5A);
  for (std::size_t n = 0; n <= whole.size(); ++n)
    check_parse({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)},
                n >= 1503 ? file_check::loaded : file_check::short_file,
                "length " + std::to_string(n));

  // Images of random length and bytes, half of them behind this system's header.
  // The others begin their key text with a byte the key text does not hold.
  std::mt19937 random(1327);
  for (int i = 0; i < 400; ++i) {
    std::vector<uint8_t> image(random() % 1700);
    for (uint8_t& b : image) b = static_cast<uint8_t>(random());
    const bool radio_data = i % 2 == 0;
    if (radio_data)
      std::copy_n(whole.begin(), std::min<std::size_t>(image.size(), 34), image.begin());
    else if (image.size() > 4)
      image[4] |= 0x80;
    const std::size_t whole_size = radio_data ? 1503 : 34;
    const file_check verdict = image.size() < whole_size ? file_check::short_file
                               : radio_data              ? file_check::loaded
                                                         : file_check::not_radio_data;
    check_parse(image, verdict,
                "image " + std::to_string(i) + ", " + std::to_string(image.size()) + " bytes");
  }
}

// ---- reading and writing files, with the status line on a headless screen ----

class DataFileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    script = &test::headless();
    setup_windows();
    dir = test::enter_temp_dir();
  }
  kit::Headless* script = nullptr;
  std::string dir;
  data_set set;
};

TEST_F(DataFileIo, WriteAndLoadAllRestoreEveryByte) {
  set_copy(set, copy::screen, pattern(1));
  ASSERT_EQ(file_write(set, "radio.dat"), 1);
  EXPECT_EQ(read_bytes("radio.dat"), image_of(pattern(1)));
  set_copy(set, copy::screen, pattern(3));
  ASSERT_EQ(file_read(set, "radio.dat", 104), 1);
  EXPECT_TRUE(copy_of(set, copy::screen) == pattern(1));
  EXPECT_TRUE(copy_of(set, copy::radio) == pattern(1));
  EXPECT_TRUE(script->script_done());
}

TEST_F(DataFileIo, ALoadIntoOneDataSetLeavesAnotherAsItWas) {
  write_bytes("radio.dat", image_of(pattern(1)));
  data_set other;
  set_copy(other, copy::screen, pattern(4));
  set_copy(other, copy::radio, pattern(5));
  const data_set before = other;
  set_copy(set, copy::screen, pattern(3));
  ASSERT_EQ(file_read(set, "radio.dat", 104), 1);
  EXPECT_TRUE(copy_of(set, copy::screen) == pattern(1));
  EXPECT_TRUE(other == before);
  set_copy(other, copy::screen, pattern(6));
  ASSERT_EQ(file_write(other, "other.dat"), 1);
  EXPECT_EQ(read_bytes("other.dat"), image_of(pattern(6)));
  EXPECT_TRUE(copy_of(set, copy::screen) == pattern(1));
}

TEST_F(DataFileIo, LoadVariantsTakeOverTheirRecords) {
  const records file = pattern(1), screen = pattern(3);
  write_bytes("radio.dat", image_of(file));
  const struct {
    int code;
    records expected;
  } cases[] = {
      {102, {screen.unit, screen.fleet, file.netwk, screen.unit2, file.netwk2}},
      {103, {screen.unit, file.fleet, file.netwk, screen.unit2, file.netwk2}},
      {104, file},
  };
  for (const auto& c : cases) {
    set_copy(set, copy::screen, screen);
    ASSERT_EQ(file_read(set, "radio.dat", c.code), 1) << c.code;
    EXPECT_TRUE(copy_of(set, copy::screen) == c.expected) << c.code;
  }
}

TEST_F(DataFileIo, OlderFilesLoadWithDefaults) {
  const records file = pattern(1), screen = pattern(3), dflts = defaults();
  const std::vector<uint8_t> image = image_of(file);
  // A 1503-byte file has no unit2: load all keeps the screen's unit2 but for the
  // four range words, which come from the file's fleet record.
  std::vector<uint8_t> unit2_from_fleet = screen.unit2;
  for (const auto& [to, from] : {std::pair{64, 4}, {66, 6}, {68, 12}, {70, 14}})
    put_i16(&unit2_from_fleet[to], get_i16(&file.fleet[from]));
  const struct {
    std::size_t size;
    int code;
    records expected;
  } cases[] = {
      {1503, 104, {file.unit, file.fleet, file.netwk, unit2_from_fleet, dflts.netwk2}},
      {1503, 103, {screen.unit, file.fleet, file.netwk, screen.unit2, dflts.netwk2}},
      {1583, 104, {file.unit, file.fleet, file.netwk, file.unit2, dflts.netwk2}},
      {1583, 102, {screen.unit, screen.fleet, file.netwk, screen.unit2, dflts.netwk2}},
  };
  for (const auto& c : cases) {
    write_bytes("old.dat", {image.begin(), image.begin() + c.size});
    set_copy(set, copy::screen, screen);
    ASSERT_EQ(file_read(set, "old.dat", c.code), 1) << c.size << " " << c.code;
    EXPECT_TRUE(copy_of(set, copy::screen) == c.expected) << c.size << " " << c.code;
  }
}

TEST_F(DataFileIo, RejectedLoadsChangeNoScreenRecord) {
  const std::vector<uint8_t> image = image_of(pattern(1));
  std::vector<uint8_t> foreign = image;
  std::memcpy(&foreign[4], "Some Other File", 15);
  const std::string read_error = "Error whilst reading  '" + dir + "/f.dat', try again";
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    int code;
    std::string message;
  } cases[] = {
      {"empty", {}, 104, read_error},
      {"header only", {image.begin(), image.begin() + 34}, 104, read_error},
      {"one byte short", {image.begin(), image.begin() + 1502}, 104, read_error},
      {"foreign", foreign, 104, "The chosen file doesn't contain radio data, access denied"},
      {"unknown code", image, 105, read_error},
  };
  for (const auto& c : cases) {
    write_bytes("f.dat", c.bytes);
    set_copy(set, copy::screen, pattern(3));
    script->wait_for(c.message).key(13);
    EXPECT_EQ(file_read(set, dir + "/f.dat", c.code), 0) << c.what;
    EXPECT_TRUE(copy_of(set, copy::screen) == pattern(3)) << c.what;
    EXPECT_TRUE(script->script_done()) << c.what;
  }
}

TEST_F(DataFileIo, AShortHeaderStillGivesTheVersionRead) {
  write_bytes("short.dat", {3, 0, 1, 0, 'T', 'r', 'u'});
  set_copy(set, copy::screen, pattern(3));
  // Too short for the key text: a read error, and no word of the version.
  script->wait_for("Error whilst reading  'short.dat', try again").key(13);
  EXPECT_EQ(file_read(set, "short.dat", 104), 0);
  const load_outcome got = load_data_file(set, "short.dat", 104);
  EXPECT_EQ(got.at, load_outcome::not_whole);
  ASSERT_TRUE(got.contents.has_version);
  EXPECT_EQ(got.contents.version[0], 3);
  EXPECT_EQ(got.contents.version[1], 1);
  EXPECT_TRUE(copy_of(set, copy::screen) == pattern(3));
  EXPECT_TRUE(script->script_done());
}

TEST_F(DataFileIo, UnopenableFilesNameTheCause) {
  mkdir("sub", 0755);
  mkfifo("pipe", 0644);  // would block an ordinary open
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"missing.dat", "Can't open  'missing.dat' , try again (No such file or directory)"},
      {"sub", "Can't open  'sub' , try again (Is a directory)"},
      {"pipe", "Can't open  'pipe' , try again (not a regular file)"},
  };
  for (const auto& c : cases) {
    set_copy(set, copy::screen, pattern(3));
    script->wait_for(c.message).key(13);
    EXPECT_EQ(file_read(set, c.path, 104), 0) << c.path;
    EXPECT_TRUE(copy_of(set, copy::screen) == pattern(3)) << c.path;
    EXPECT_TRUE(script->script_done()) << c.path;
  }
}

TEST_F(DataFileIo, OtherVersionWarnsAndLoads) {
  std::vector<uint8_t> image = image_of(pattern(1));
  image[0] = 3;
  image[2] = 0;
  write_bytes("v3.dat", image);
  set_copy(set, copy::screen, pattern(3));
  script->wait_for("Current software version incompatible with software used to create file data")
      .key(13);
  ASSERT_EQ(file_read(set, "v3.dat", 104), 1);
  EXPECT_TRUE(copy_of(set, copy::screen) == pattern(1));
  EXPECT_TRUE(script->script_done());
}

TEST_F(DataFileIo, FailedWriteKeepsTheOldFile) {
  set_copy(set, copy::screen, pattern(1));
  ASSERT_EQ(file_write(set, "radio.dat"), 1);
  const std::vector<uint8_t> old = read_bytes("radio.dat");
  // Files may grow to 1000 bytes only; a longer write fails with EFBIG.
  signal(SIGXFSZ, SIG_IGN);
  rlimit unlimited{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
  const rlimit limit{1000, unlimited.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  set_copy(set, copy::screen, pattern(3));
  script->wait_for("Error whilst writing to disk, try again (radio.dat: File too large)").key(13);
  EXPECT_EQ(file_write(set, "radio.dat"), 0);
  setrlimit(RLIMIT_FSIZE, &unlimited);
  EXPECT_EQ(read_bytes("radio.dat"), old);
  EXPECT_EQ(dir_entries(dir), std::vector<std::string>{"radio.dat"});
  EXPECT_TRUE(script->script_done());
}

TEST_F(DataFileIo, OnlyARegularFileIsReplaced) {
  mkdir("sub", 0755);
  mkfifo("pipe", 0644);
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"sub", "Can't open sub: Is a directory"},
      {"pipe", "Can't open pipe: not a regular file"},
  };
  for (const auto& c : cases) {
    script->wait_for(c.message).key(13);
    EXPECT_EQ(file_write(set, c.path), 0) << c.path;
    EXPECT_TRUE(script->script_done()) << c.path;
  }
  struct stat st {};
  EXPECT_TRUE(stat("sub", &st) == 0 && S_ISDIR(st.st_mode));
  EXPECT_TRUE(stat("pipe", &st) == 0 && S_ISFIFO(st.st_mode));
  EXPECT_EQ(dir_entries(dir).size(), 2u);  // no temporary file left
}

TEST_F(DataFileIo, ASymbolicLinkIsWrittenThrough) {
  mkdir("sets", 0755);
  write_bytes("sets/net.dat", {1, 2, 3});
  ASSERT_EQ(symlink("sets/net.dat", "current.dat"), 0);
  set_copy(set, copy::screen, pattern(1));
  ASSERT_EQ(file_write(set, "current.dat"), 1);
  struct stat st {};
  ASSERT_EQ(lstat("current.dat", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(read_bytes("sets/net.dat"), image_of(pattern(1)));
  EXPECT_EQ(dir_entries(dir + "/sets"), std::vector<std::string>{"net.dat"});
}

TEST_F(DataFileIo, WriteIntoMissingFolderFails) {
  script->wait_for("Can't open none/radio.dat: No such file or directory").key(13);
  EXPECT_EQ(file_write(set, "none/radio.dat"), 0);
  EXPECT_TRUE(dir_entries(dir).empty());
  EXPECT_TRUE(script->script_done());
}

TEST_F(DataFileIo, RewriteKeepsTheFileMode) {
  umask(022);
  ASSERT_EQ(file_write(set, "new.dat"), 1);
  struct stat st {};
  ASSERT_EQ(stat("new.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  ASSERT_EQ(chmod("new.dat", 0640), 0);
  ASSERT_EQ(file_write(set, "new.dat"), 1);
  ASSERT_EQ(stat("new.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
