// The lines of `radioprog ports`: one for each serial port, its device, its
// stable names and, for a USB adapter, its maker, product and ids.
#pragma once

#include <string>
#include <vector>

#include "os/serial_ports.h"

namespace cli {

std::vector<std::string> port_lines(const std::vector<os::serial_port>& ports);

}  // namespace cli
