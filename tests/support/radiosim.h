// Starts the built radiosim for a test (tools/radiosim_process.h), and what tests
// of the serial port check on it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "link/protocol.h"
#include "tools/radiosim_process.h"

namespace test {

using Radiosim = radiosim::Process;

// Opens the session's port on the simulated radio, its receive ring empty, as the
// start-up of a radio operation does, without logging in.
inline ::testing::AssertionResult open_port(radio_session& radio, const Radiosim& sim) {
  if (sim.device().empty()) return ::testing::AssertionFailure() << sim.errors();
  if (!radio.port().open(sim.device(), radio_line))
    return ::testing::AssertionFailure() << radio.port().failure();
  radio.port().clear_received();
  return ::testing::AssertionSuccess();
}

// Whether another program could take the device now.
inline bool port_released(const std::string& device) {
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  const bool free = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) close(fd);
  return free;
}

}  // namespace test
