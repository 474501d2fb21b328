// The Debian package of the build (made in package/ of the build folder as the
// tests compile): unpacked into a scratch root with dpkg -x and run from there,
// and checked by lintian.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The package the build made.
std::string built_package() {
  for (const auto& e : fs::directory_iterator(RP_BUILD_DIR "/package"))
    if (e.path().extension() == ".deb") return e.path();
  return {};
}

TEST(Package, UnpackedIntoAScratchRootItRunsAndBringsItsFiles) {
  const std::string dir = test::enter_temp_dir();
  const std::string deb = built_package();
  ASSERT_FALSE(deb.empty()) << "no package in " RP_BUILD_DIR "/package";

  const test::run_result depends = test::run_program("dpkg-deb", {"-f", deb, "Depends"});
  EXPECT_NE(depends.out.find("libncursesw6"), std::string::npos) << depends.out;
  EXPECT_NE(depends.out.find("libinih1"), std::string::npos) << depends.out;
  // The shipped printer target, lp.
  EXPECT_EQ(test::run_program("dpkg-deb", {"-f", deb, "Recommends"}).out, "cups-client\n");
  // dpkg keeps a settings file that the user changed when the package is updated.
  EXPECT_EQ(test::run_program("dpkg-deb", {"-I", deb, "conffiles"}).out,
            "/etc/radioprog/radioprog.conf\n");

  const test::run_result maintainer = test::run_program("dpkg-deb", {"-f", deb, "Maintainer"});
  EXPECT_EQ(maintainer.out, "radioprog maintainers <radioprog@example.org>\n");
  // The synopsis, then the extended description's lines, each indented.
  const std::string description = test::run_program("dpkg-deb", {"-f", deb, "Description"}).out;
  EXPECT_EQ(description.substr(0, description.find('\n')),
            "service tool for MPT 1327 trunked radios");
  EXPECT_NE(description.find("\n radiosim, a simulated radio"), std::string::npos) << description;
  EXPECT_NE(description.find("\n .\n"), std::string::npos) << description;

  ASSERT_EQ(test::run_program("dpkg", {"-x", deb, "root"}).status, 0);
  for (const char* file :
       {"usr/bin/colourset", "usr/bin/radiosim", "etc/radioprog/radioprog.conf",
        "usr/share/radioprog/sample.dat", "usr/share/radioprog/sample_radio.json",
        "usr/share/bash-completion/completions/radioprog",
        "usr/share/bash-completion/completions/radiosim",
        "usr/share/bash-completion/completions/colourset"})
    EXPECT_TRUE(fs::is_regular_file(fs::path("root") / file)) << file;
  // Manual pages and the changelog compressed, as Debian keeps them.
  for (const char* file :
       {"usr/share/man/man1/radioprog.1.gz", "usr/share/man/man5/radioprog.conf.5.gz",
        "usr/share/man/man1/colourset.1.gz", "usr/share/man/man1/radiosim.1.gz",
        "usr/share/doc/radioprog/changelog.Debian.gz"})
    EXPECT_EQ(test::read_text(std::string("root/") + file).substr(0, 2), "\x1f\x8b") << file;
  const std::string changelog =
      test::run_program("zcat", {"root/usr/share/doc/radioprog/changelog.Debian.gz"}).out;
  EXPECT_EQ(changelog.substr(0, changelog.find(';')), "radioprog (2.07-1) unstable");

  // The copyright file in the machine-readable form, with the licence's terms.
  const std::string copyright = test::read_text("root/usr/share/doc/radioprog/copyright");
  EXPECT_EQ(copyright.substr(0, copyright.find('\n')),
            "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
  EXPECT_NE(copyright.find("\nCopyright: 2026 radioprog maintainers\nLicense: Expat\n "
                           "Permission is hereby granted"),
            std::string::npos)
      << copyright;
  EXPECT_NE(copyright.find("\n .\n THE SOFTWARE IS PROVIDED"), std::string::npos) << copyright;

  // The hardening flags: read-only relocations, bound at start-up.
  for (const char* program : {"radioprog", "colourset", "radiosim"}) {
    const std::string bin = std::string("root/usr/bin/") + program;
    EXPECT_NE(test::run_program("readelf", {"-lW", bin}).out.find("GNU_RELRO"), std::string::npos)
        << program;
    EXPECT_NE(test::run_program("readelf", {"-dW", bin}).out.find("BIND_NOW"), std::string::npos)
        << program;
  }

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

// Debian's own checks, where they are installed: no error and no warning.
TEST(Package, LintianFindsNoErrorOrWarning) {
  if (test::run_program("lintian", {"--version"}).status != 0) GTEST_SKIP() << "no lintian";
  const std::string deb = built_package();
  ASSERT_FALSE(deb.empty()) << "no package in " RP_BUILD_DIR "/package";
  const test::run_result checked =
      test::run_program("lintian", {"--info", "--pedantic", "--tag-display-limit", "0", deb});
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  std::istringstream lines(checked.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) << line;
}

}  // namespace
