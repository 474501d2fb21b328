#include "cli/port.h"

#include <strings.h>

#include "cli/outcome.h"
#include "shell/settings.h"

namespace cli {

std::optional<std::string> port_device(const std::string& port, const Settings& settings) {
  if (strcasecmp(port.c_str(), "com1") == 0) return settings.com1;
  if (strcasecmp(port.c_str(), "com2") == 0) return settings.com2;
  if (port.find('/') != std::string::npos) return port;
  complain("no port \"%s\": give a device path such as /dev/ttyUSB0, or com1 or com2 of %s",
           port.c_str(), settings.file.empty() ? "radioprog.conf" : settings.file.c_str());
  return std::nullopt;
}

}  // namespace cli
