// The serial port a --port value names.
#pragma once

#include <optional>
#include <string>

struct Settings;

namespace cli {

// com1 or com2 (in any case) is the device the settings give for it; a value with
// a slash is a device path as it stands. Anything else names no port: nullopt
// after a message on standard error.
std::optional<std::string> port_device(const std::string& port, const Settings& settings);

}  // namespace cli
