#include "link/message_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

std::string file_text(const char* name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

field_spec item(const char* prompt, const char* log_name) {
  field_spec f{};
  f.prompt = prompt;
  f.log_name = log_name;
  return f;
}

class MessageLog : public ::testing::Test {
 protected:
  void SetUp() override { test::enter_temp_dir(); }
  void TearDown() override { close_message_files(); }
};

TEST_F(MessageLog, ItemLinesNameTheDescriptorElseThePromptAndNeverCutIt) {
  ASSERT_EQ(open_message_file(LOG_RX_CONV), 1);
  log_item(LOG_RX_CONV, item("Own Individual Number", ""));
  log_item(LOG_RX_CONV, item("Lowest", "Lowest indiv number"));
  log_item(LOG_RX_CONV, item("", "a further value"));  // no prompt: never logged
  log_item(LOG_RX_CONV, item(nullptr, ""));
  log_item(LOG_RX_CONV, item("A prompt that is longer than thirty-five characters", ""));
  close_message_files();
  EXPECT_EQ(file_text("rx_conv.txt"),
            "               Own Individual Number\n"
            "                 Lowest indiv number\n"
            " A prompt that is longer than thirty-five characters\n");
}

TEST_F(MessageLog, EachOpeningStartsTheLogEmpty) {
  ASSERT_EQ(open_message_file(LOG_TX_WARN), 1);
  log_item(LOG_TX_WARN, item("Call Queue size", ""));
  ASSERT_EQ(open_message_file(LOG_TX_WARN), 1);
  close_message_files();
  EXPECT_EQ(file_text("tx_warn.txt"), "");
  for (FILE* f : stream) EXPECT_EQ(f, nullptr);
}

TEST_F(MessageLog, SlotsOutsideTheSixAndUnwritableFoldersFail) {
  EXPECT_EQ(open_message_file(-1), 0);
  EXPECT_EQ(open_message_file(LOG_SLOTS), 0);
  log_item(LOG_SLOTS, item("x", ""));  // ignored, not a crash
  ASSERT_EQ(mkdir("tx_conv.txt", 0755), 0);
  EXPECT_EQ(open_message_file(LOG_TX_CONV), 0);
  EXPECT_EQ(stream[LOG_TX_CONV], nullptr);
}

TEST_F(MessageLog, RemoveFilesLeavesNoneOfTheSix) {
  for (int slot = 0; slot < LOG_SLOTS; slot += 2) ASSERT_EQ(open_message_file(slot), 1);
  close_message_files();
  EXPECT_EQ(remove_files(), 1);
  for (const char* name : file_name) EXPECT_NE(access(name, F_OK), 0) << name;
}

}  // namespace
