// ports: the serial devices of the system, with the stable names to give --port.
#include "cli/ports.h"

#include <algorithm>
#include <cstdio>

#include "cli/commands.h"
#include "cli/outcome.h"

namespace cli {

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text.empty() ? "-" : text;
}

std::string adapter(const os::serial_port& port) {
  if (port.usb_id.empty()) return "";
  std::string text = port.maker;
  if (!port.product.empty()) text += (text.empty() ? "" : " ") + port.product;
  return text + (text.empty() ? "" : " ") + "(" + port.usb_id + ")";
}

int list_ports(const command_args&) {
  const std::vector<std::string> lines = port_lines(os::serial_ports("/"));
  if (lines.empty()) {
    complain("no serial ports found");
    return run_failed;
  }
  for (const std::string& line : lines) print_line(stdout, line);
  return finish_output();
}

}  // namespace

std::vector<std::string> port_lines(const std::vector<os::serial_port>& ports) {
  std::size_t device_width = 0, names_width = 0;
  for (const os::serial_port& p : ports) {
    device_width = std::max(device_width, p.device.size());
    names_width = std::max(names_width, joined(p.stable_names).size());
  }
  std::vector<std::string> lines;
  for (const os::serial_port& p : ports) {
    std::string line = p.device;
    line.resize(device_width + 2, ' ');
    line += joined(p.stable_names);
    line.resize(device_width + 2 + names_width + 2, ' ');
    line += adapter(p);
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

const command_row ports_command = {
    "ports",
    "List the serial ports: the device, its stable names and, for a USB adapter, its maker "
    "and product",
    list_ports,
    {},
    "A stable name (/dev/serial/by-id/...) stays the same whichever socket the adapter is "
    "plugged into: give it to --port."};

}  // namespace cli
