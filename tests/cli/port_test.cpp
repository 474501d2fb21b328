// The device a --port value names.
#include "cli/port.h"

#include <gtest/gtest.h>

#include "shell/settings.h"

namespace {

TEST(Port, ADevicePathOrAPortOfTheSettings) {
  Settings s;
  s.file = "/etc/radioprog/radioprog.conf";
  s.com1 = "/dev/ttyUSB0";
  s.com2 = "/dev/ttyUSB1";
  const struct {
    const char* port;
    const char* device;  // null: names no port
  } cases[] = {
      {"com1", "/dev/ttyUSB0"},
      {"COM2", "/dev/ttyUSB1"},
      {"/dev/ttyS3", "/dev/ttyS3"},
      {"./bench/pty", "./bench/pty"},
      {"com3", nullptr},
      {"ttyUSB0", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    testing::internal::CaptureStderr();
    const auto device = cli::port_device(c.port, s);
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.device) {
      EXPECT_EQ(device, c.device);
      EXPECT_EQ(err, "");
    } else {
      EXPECT_FALSE(device);
      EXPECT_NE(err.find("com1 or com2 of /etc/radioprog/radioprog.conf"), std::string::npos)
          << err;
    }
  }
}

}  // namespace
