#include "os/serial_ports.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace os {

namespace {

namespace fs = std::filesystem;

// The first line of a sysfs attribute; any byte that is not printable ASCII
// (a USB device names itself as it likes) becomes '?'.
std::string attribute(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  for (char& c : line)
    if (c < ' ' || c > '~') c = '?';
  return line;
}

// The USB device a tty's device lies under: the nearest folder above it with a
// vendor id, not above the root's device tree. Empty when there is none.
fs::path usb_device_of(fs::path dir, const fs::path& devices) {
  for (; dir.has_relative_path() && dir != devices; dir = dir.parent_path())
    if (fs::exists(dir / "idVendor")) return dir;
  return {};
}

// Whether the tty is a port of the serial core with no UART behind it.
bool empty_uart_slot(const fs::path& tty) {
  std::error_code ec;
  return fs::exists(tty / "type", ec) && attribute(tty / "type") == "0";
}

// The stable names of each device node, by the node's canonical path.
std::vector<std::pair<fs::path, std::string>> stable_names(const fs::path& root) {
  std::vector<std::pair<fs::path, std::string>> names;
  std::error_code ec;
  const fs::path by_id = root / "dev/serial/by-id";
  for (const fs::directory_entry& link : fs::directory_iterator(by_id, ec)) {
    const fs::path target = fs::weakly_canonical(link.path(), ec);
    if (!ec) names.emplace_back(target, "/" + link.path().lexically_relative(root).string());
  }
  return names;
}

}  // namespace

std::vector<serial_port> serial_ports(const std::string& root_text) {
  const fs::path root = fs::absolute(root_text);
  const fs::path devices = fs::weakly_canonical(root / "sys/devices");
  const auto names = stable_names(root);
  std::vector<serial_port> ports;
  std::error_code ec;
  for (const fs::directory_entry& tty : fs::directory_iterator(root / "sys/class/tty", ec)) {
    std::error_code no_device;
    const fs::path device = fs::canonical(tty.path() / "device", no_device);
    if (no_device || empty_uart_slot(tty.path())) continue;
    serial_port port;
    const std::string name = tty.path().filename().string();
    port.device = "/dev/" + name;
    const fs::path node = fs::weakly_canonical(root / "dev" / name, no_device);
    for (const auto& [target, stable] : names)
      if (target == node) port.stable_names.push_back(stable);
    std::sort(port.stable_names.begin(), port.stable_names.end());
    if (const fs::path usb = usb_device_of(device, devices); !usb.empty()) {
      port.maker = attribute(usb / "manufacturer");
      port.product = attribute(usb / "product");
      port.usb_id = attribute(usb / "idVendor") + ":" + attribute(usb / "idProduct");
    }
    ports.push_back(port);
  }
  std::sort(ports.begin(), ports.end(),
            [](const serial_port& a, const serial_port& b) { return a.device < b.device; });
  return ports;
}

}  // namespace os
