// The Debian package: made from the build, unpacked into a scratch root with
// dpkg -x, and run from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(Package, UnpackedIntoAScratchRootItRunsAndBringsItsFiles) {
  const std::string dir = test::enter_temp_dir();
  const test::run_result packed =
      test::run_program("cpack", {"--config", RP_BUILD_DIR "/CPackConfig.cmake", "-B", dir});
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  std::string deb;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << packed.out;

  const test::run_result depends = test::run_program("dpkg-deb", {"-f", deb, "Depends"});
  EXPECT_NE(depends.out.find("libncursesw6"), std::string::npos) << depends.out;
  EXPECT_NE(depends.out.find("libinih1"), std::string::npos) << depends.out;
  // dpkg keeps a settings file that the user changed when the package is updated.
  EXPECT_EQ(test::run_program("dpkg-deb", {"-I", deb, "conffiles"}).out,
            "/etc/radioprog/radioprog.conf\n");

  ASSERT_EQ(test::run_program("dpkg", {"-x", deb, "root"}).status, 0);
  for (const char* file :
       {"usr/bin/colourset", "usr/share/man/man1/radioprog.1", "usr/share/man/man1/colourset.1",
        "usr/share/man/man1/radiosim.1", "usr/bin/radiosim", "etc/radioprog/radioprog.conf"})
    EXPECT_TRUE(fs::is_regular_file(fs::path("root") / file)) << file;

  const std::string radioprog = dir + "/root/usr/bin/radioprog";
  const test::run_result version = test::run_program(radioprog, {"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, "radioprog 2.07\n");
  test::write_data_file("default.dat");
  const test::run_result shown = test::run_program(radioprog, {"show", "default.dat"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.out, test::radioprog({"show", "default.dat"}).out);
  EXPECT_NE(shown.out.find("Channel Frequency Page"), std::string::npos);
}

}  // namespace
