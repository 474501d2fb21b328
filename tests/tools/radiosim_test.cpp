// radiosim as a program: its memory, its fault switches for changes, its link,
// its summary and its refusals. The driver and the protocol play the PC.
#include "tests/support/radiosim.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "link/protocol.h"
#include "tests/support/other_user.h"
#include "tests/support/program.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string memory =
    R"({"software_version": 91, "radio_type": 14, "items": {"3.01": [12, 34], "5": [7]}})";

struct Radiosim : ::testing::Test {
  radio_session radio;
  int16_t exchange(const char* command) { return radio.exchange(command).result; }
};

TEST_F(Radiosim, ChangesLandOnTheItemJustReadAndAreSavedAtTheEnd) {
  const std::string with_preset =
      R"({"software_version": 91, "radio_type": 14,
          "items": {"3.01": [12, 34], "5": [7], "10.02": [0, 0, 0]}})";
  test::Radiosim sim(with_preset, {"--ignore-change", "5", "--change-error", "94=E16",
                                   "--ignore-change", "10.02"});
  ASSERT_TRUE(test::open_port(radio, sim));
  struct Step {
    const char* command;
    int16_t result;
    const char* reply;
  } steps[] = {
      {"3.01d\r", LINK_OK, "\r\n12 34\r\n>"},
      {"5 -6 65535c\r", LINK_OK, "\r\n>"},
      {"3.01d\r", LINK_OK, "\r\n5 -6 65535\r\n>"},
      {"5d\r", LINK_OK, "\r\n7\r\n>"},
      {"9c\r", LINK_OK, "\r\n>"},  // answered as done, but ignored
      {"5d\r", LINK_OK, "\r\n7\r\n>"},
      {"10.02d\r", LINK_OK, "\r\n0 0 0\r\n>"},
      {"5 1 1234c\r", LINK_OK, "\r\n>"},  // ignored as well
      {"10.02d\r", LINK_OK, "\r\n0 0 0\r\n>"},
      {"93d\r", LINK_OK, "\r\n14\r\n>"},
      {"24c\r", LINK_OK, "\r\n>"},
      {"94d\r", LINK_OK, "\r\n91\r\n>"},
      {"92c\r", LINK_NOT_HELD, "\r\n{E16}\r\n>"},
      {"5d\r", LINK_OK, "\r\n7\r\n>"},
      {"1,2c\r", LINK_RADIO_ERROR, "\r\n{E01}\r\n>"},  // not numbers
      {"5d\r", LINK_OK, "\r\n7\r\n>"},
      {"zz\r", LINK_RADIO_ERROR, "\r\n{E01}\r\n>"},
      {"3c\r", LINK_RADIO_ERROR, "\r\n{E01}\r\n>"},  // the command before was no read
  };
  for (const Step& s : steps) {
    EXPECT_EQ(exchange(s.command), s.result) << s.command;
    EXPECT_EQ(radio.reply(), s.reply) << s.command;
  }
  EXPECT_EQ(sim.stop(), 0);  // SIGTERM: the memory is saved on the way out
  const auto saved = nlohmann::json::parse(sim.memory());
  EXPECT_EQ(saved["items"]["3.01"], nlohmann::json({5, -6, 65535}));
  EXPECT_EQ(saved["items"]["5"], nlohmann::json({7}));
  EXPECT_EQ(saved["items"]["10.02"], nlohmann::json({0, 0, 0}));
  EXPECT_EQ(saved["radio_type"], 24);
  EXPECT_EQ(saved["software_version"], 91);
  const std::string log = sim.log();
  EXPECT_EQ(log.substr(0, log.find('\n', log.find('\n') + 1) + 1),
            "3.01d -> 12 34>\n5 -6 65535c -> >\n");
}

TEST_F(Radiosim, AnUnchangedMemoryIsLeftAsItWas) {
  const std::string spaced = "{ \"software_version\": 91,\n \"radio_type\": 14, \"items\": {} }";
  test::Radiosim sim(spaced);
  ASSERT_TRUE(test::open_port(radio, sim));
  EXPECT_EQ(exchange("94d\r"), LINK_OK);
  EXPECT_EQ(sim.stop(), 0);
  EXPECT_EQ(sim.memory(), spaced);
}

TEST_F(Radiosim, TheSummaryCountsTheTrafficAndTheLinesLeastTime) {
  test::Radiosim sim(memory, {"--baud", "9600"}, false);
  ASSERT_TRUE(test::open_port(radio, sim));
  ASSERT_EQ(exchange("94d\r"), LINK_OK);
  ASSERT_EQ(sim.stop(), 0);
  const auto summary = nlohmann::json::parse(sim.summary());
  EXPECT_EQ(summary["bytes_received"], 4);
  EXPECT_EQ(summary["bytes_sent"], 4 + 7);  // the echoes and "\r\n91\r\n>"
  EXPECT_EQ(summary["commands"], 1);
  EXPECT_EQ(summary["baud"], 9600);
  const double least = 15 * 11 * 1000.0 / 9600;
  EXPECT_DOUBLE_EQ(summary["lower_bound_ms"].get<double>(), least);
  // The line-time model makes the exchange take the line's time at least.
  EXPECT_GE(summary["elapsed_ms"].get<double>(), least * 0.99);
}

// A bench's cable: the radio taken off answers nothing, the next one answers from
// its own memory, and each memory is saved on its own.
TEST_F(Radiosim, ARadioTakenOffTheCableMakesWayForTheNext) {
  const std::string dir = test::enter_temp_dir();
  const std::string second =
      R"({"software_version": 92, "radio_type": 14, "items": {"3.01": [56, 78], "5": [8]}})";
  std::ofstream(dir + "/second.json") << second;
  test::Radiosim sim(memory, {"--memory", dir + "/second.json"});
  ASSERT_TRUE(test::open_port(radio, sim));
  ASSERT_EQ(exchange("3.01d\r"), LINK_OK);
  EXPECT_EQ(radio.reply(), "\r\n12 34\r\n>");
  ASSERT_TRUE(sim.take_off());
  radio.limit_waits(300);
  EXPECT_EQ(radio.send_char('9'), LINK_NO_ECHO);
  radio.limit_waits(wait_limit);
  ASSERT_TRUE(sim.put_next());
  const struct {
    const char* command;
    const char* reply;
  } second_radio[] = {{"9\r", "\r\n>"}, {"3.01d\r", "\r\n56 78\r\n>"}, {"1 2c\r", "\r\n>"}};
  for (const auto& step : second_radio) {
    EXPECT_EQ(exchange(step.command), LINK_OK) << step.command;
    EXPECT_EQ(radio.reply(), step.reply) << step.command;
  }
  // Put on in the place of the second radio: the first again, as it was.
  ASSERT_TRUE(sim.put_next());
  EXPECT_EQ(exchange("3.01d\r"), LINK_OK);
  EXPECT_EQ(radio.reply(), "\r\n12 34\r\n>");
  EXPECT_EQ(sim.stop(), 0);
  EXPECT_EQ(sim.memory(), memory);
  const auto saved = nlohmann::json::parse(test::read_text(dir + "/second.json"));
  EXPECT_EQ(saved["items"]["3.01"], nlohmann::json({1, 2}));
  EXPECT_EQ(saved["software_version"], 92);
}

TEST_F(Radiosim, TheLinkPointsAtTheDeviceUntilTheEnd) {
  const std::string dir = test::enter_temp_dir();
  {
    test::Radiosim sim(memory, {"--link", dir + "/radio"});
    char target[256] = {};
    ASSERT_GT(readlink((dir + "/radio").c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(target, sim.device());
    EXPECT_EQ(sim.stop(), 0);
    struct stat st {};
    EXPECT_NE(lstat((dir + "/radio").c_str(), &st), 0);
  }
  std::ofstream(dir + "/file") << "x";
  test::Radiosim refused(memory, {"--link", dir + "/file"});
  EXPECT_TRUE(refused.device().empty());
  EXPECT_EQ(refused.stop(), 2);
  EXPECT_EQ(refused.errors(), "radiosim: " + dir + "/file: exists and is not a symbolic link\n");
}

// As root, the memory is not read through nobody's link in a sticky folder to a
// file of root's own.
TEST_F(Radiosim, AMemoryThroughAnotherUsersLinkIsRefused) {
  SKIP_UNLESS_ROOT();
  test::enter_temp_dir();
  const std::string shared = test::sticky_folder();
  std::ofstream("secret.json") << memory;
  ASSERT_EQ(chmod("secret.json", 0600), 0);
  ASSERT_EQ(test::as_nobody("ln -s ../secret.json " + shared + "/memory.json"), 0);
  test::Radiosim sim(memory, {"--memory", shared + "/memory.json"});
  EXPECT_TRUE(sim.device().empty());
  EXPECT_EQ(sim.stop(), 2);
  EXPECT_EQ(sim.errors(), "radiosim: " + shared +
                              "/memory.json: cannot be read: another user's link in a shared "
                              "sticky folder\n");
}

TEST_F(Radiosim, AFaultyMemoryFileIsRefusedWithItsFault) {
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "not a JSON object"},
      {R"({"radio_type": 1, "items": {}})", "software_version must be a whole number"},
      {R"({"software_version": 1.5, "radio_type": 1, "items": {}})",
       "software_version must be a whole number"},
      {R"({"software_version": 1, "radio_type": 1})", "items must be an object"},
      {R"({"software_version": 1, "radio_type": 1, "items": {"3.01": 5}})",
       "item 3.01 must hold a list of numbers"},
      {R"({"software_version": 1, "radio_type": 1, "items": {"3.01": []}})",
       "item 3.01 must hold a list of numbers"},
      {R"({"software_version": 1, "radio_type": 1, "items": {"3.01": ["7"]}})",
       "item 3.01 must hold whole numbers"},
      {R"({"software_version": 1, "radio_type": 1, "items": {"3.01": [4294967296]}})",
       "item 3.01 must hold whole numbers"},
      {R"({"software_version": 1, "radio_type": 1, "items": {"12345678": [1]}})",
       "item code \"12345678\" must have 1 to 7 characters"},
      {R"({"software_version": 1, "radio_type": 1, "items": {"93": [1]}})",
       "item 93 is given by radio_type or software_version"},
  };
  for (const Case& c : cases) {
    test::Radiosim sim(c.text);
    EXPECT_TRUE(sim.device().empty()) << c.text;
    EXPECT_EQ(sim.stop(), 2) << c.text;
    EXPECT_EQ(sim.errors(), "radiosim: " + sim.memory_file() + ": " + c.fault + "\n") << c.text;
  }
}

// A memory file radiosim may not write, such as a shipped sample: the changes
// land in a copy in the current folder, which radiosim tells; a copy there
// already is never replaced.
TEST_F(Radiosim, AMemoryItMayNotWriteKeepsItsChangesInACopyHere) {
  namespace fs = std::filesystem;
  const std::string dir = test::enter_temp_dir();
  std::vector<std::string> as_user;  // root may write anything, so the run is nobody's
  if (geteuid() == 0) as_user = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  fs::create_directory("shipped");
  fs::create_directory("work");
  std::ofstream("shipped/radio.json") << memory;
  fs::permissions(dir, fs::perms(0755));
  fs::permissions("shipped", fs::perms(0555));
  fs::permissions("work", fs::perms(0777));
  ASSERT_EQ(chdir("work"), 0);
  const std::string shipped = dir + "/shipped/radio.json";
  const std::vector<std::string> options = {
      "--memory", shipped, "--log", dir + "/work/log.txt", "--summary", dir + "/work/summary.json"};
  {
    test::Radiosim sim("", options, true, as_user);
    ASSERT_TRUE(test::open_port(radio, sim));
    EXPECT_EQ(exchange("3.01d\r"), LINK_OK);
    EXPECT_EQ(exchange("5 6c\r"), LINK_OK);
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_EQ(sim.errors(),
              "radiosim: " + shipped + " may not be written: changes are kept in ./radio.json\n");
  }
  EXPECT_EQ(test::read_text(shipped), memory);
  EXPECT_EQ(nlohmann::json::parse(test::read_text("radio.json"))["items"]["3.01"],
            nlohmann::json({5, 6}));

  test::Radiosim again("", options, true, as_user);
  EXPECT_TRUE(again.device().empty());
  EXPECT_EQ(again.stop(), 2);
  EXPECT_EQ(again.errors(), "radiosim: " + shipped +
                                " may not be written and ./radio.json is there already: "
                                "give --memory ./radio.json to go on with it\n");
}

TEST_F(Radiosim, AFaultyOptionShowsTheUsage) {
  for (std::vector<std::string> options : {std::vector<std::string>{"--error", "3.01"},
                                           {"--silent-after", "-1"},
                                           {"--baud", "0"},
                                           {"stray"}}) {
    test::Radiosim sim(memory, options);
    EXPECT_TRUE(sim.device().empty()) << options[0];
    EXPECT_EQ(sim.stop(), 2);
    EXPECT_NE(sim.errors().find("usage: radiosim --memory FILE"), std::string::npos);
  }
}

}  // namespace
