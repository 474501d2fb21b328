// The serial devices of the system, as the kernel's sysfs and udev show them,
// below a root folder ("/" on a running system; a test gives a tree of its own):
//
//   ROOT/sys/class/tty/NAME       every tty; those with a device behind it are
//                                 serial ports, except a UART slot of the serial
//                                 core that no hardware fills (its type is 0)
//   ROOT/dev/serial/by-id/LINK    udev's stable names, links to ROOT/dev/NAME
//   .../idVendor, manufacturer    for a USB adapter, the USB device the tty
//                                 sits under: its ids, maker and product
//
// Paths are given as they are on the system, without the root.
#pragma once

#include <string>
#include <vector>

namespace os {

struct serial_port {
  std::string device;                     // /dev/ttyUSB0
  std::vector<std::string> stable_names;  // /dev/serial/by-id/..., sorted
  // For a USB adapter: what the USB device says of itself, any byte that is not
  // printable ASCII shown as '?'; empty otherwise.
  std::string maker, product, usb_id;  // usb_id as "0403:6001"
};

// The serial ports below root, sorted by device; none when root has no sysfs.
std::vector<serial_port> serial_ports(const std::string& root);

}  // namespace os
