// radioprog ports on a made-up system: a sysfs and /dev tree of its own with a
// USB adapter, a real UART, an empty UART slot and a virtual terminal.
#include "cli/ports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/serial_ports.h"
#include "tests/support/temp_dir.h"

namespace ports_test {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text << "\n";
}

// A tty as sysfs shows it: its class link, its folder under the device, and the
// device link back up (all links relative, as the kernel makes them).
void add_tty(const fs::path& root, const std::string& device_dir, const std::string& name) {
  const fs::path tty = root / "sys/devices" / device_dir / "tty" / name;
  fs::create_directories(tty);
  fs::create_symlink("../../devices/" + device_dir + "/tty/" + name, root / "sys/class/tty" / name);
  fs::create_symlink("../../../" + fs::path(device_dir).filename().string(), tty / "device");
  write(root / "dev" / name, "");
}

TEST(Ports, DevicesStableNamesAndTheUsbAdaptersOwnWords) {
  const fs::path root = test::enter_temp_dir();
  fs::create_directories(root / "sys/class/tty");
  const std::string usb = "pci0000:00/0000:00:14.0/usb1/1-2";
  write(root / "sys/devices" / usb / "idVendor", "0403");
  write(root / "sys/devices" / usb / "idProduct", "6001");
  write(root / "sys/devices" / usb / "manufacturer", "FTDI");
  write(root / "sys/devices" / usb / "product", "FT232R USB UART\x1b[2J");  // a hostile name
  add_tty(root, usb + "/1-2:1.0/ttyUSB0", "ttyUSB0");
  add_tty(root, "pnp0/00:00", "ttyS0");
  write(root / "sys/devices/pnp0/00:00/tty/ttyS0/type", "4");
  add_tty(root, "platform/serial8250", "ttyS1");
  write(root / "sys/devices/platform/serial8250/tty/ttyS1/type", "0");  // no UART there
  fs::create_directories(root / "sys/devices/virtual/tty/tty0");
  fs::create_symlink("../../devices/virtual/tty/tty0", root / "sys/class/tty/tty0");
  fs::create_directories(root / "dev/serial/by-id");
  const std::string stable = "usb-FTDI_FT232R_USB_UART_A10K5VZB-if00-port0";
  fs::create_symlink("../../ttyUSB0", root / "dev/serial/by-id" / stable);

  const std::vector<os::serial_port> ports = os::serial_ports(root);
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_EQ(ports[0].device, "/dev/ttyS0");
  EXPECT_TRUE(ports[0].stable_names.empty());
  EXPECT_EQ(ports[0].usb_id, "");
  EXPECT_EQ(ports[1].device, "/dev/ttyUSB0");
  EXPECT_EQ(ports[1].stable_names, std::vector<std::string>{"/dev/serial/by-id/" + stable});
  EXPECT_EQ(ports[1].maker, "FTDI");
  EXPECT_EQ(ports[1].product, "FT232R USB UART?[2J");
  EXPECT_EQ(ports[1].usb_id, "0403:6001");

  EXPECT_EQ(
      cli::port_lines(ports),
      (std::vector<std::string>{"/dev/ttyS0    -", "/dev/ttyUSB0  /dev/serial/by-id/" + stable +
                                                       "  FTDI FT232R USB UART?[2J (0403:6001)"}));
  EXPECT_TRUE(os::serial_ports(root / "nothing").empty());
}

}  // namespace ports_test
