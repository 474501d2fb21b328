// Starts the built radiosim for a test (tools/radiosim_process.h), and what tests
// of the serial port check on it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "link/serial.h"
#include "tools/radiosim_process.h"

namespace test {

using Radiosim = radiosim::Process;

// Opens the driver's COM1 on the simulated radio, its receive ring empty, as the
// start-up of a radio operation does.
inline ::testing::AssertionResult open_port(const Radiosim& sim) {
  if (sim.device().empty()) return ::testing::AssertionFailure() << sim.errors();
  set_com_device(1, sim.device());
  if (com_init(1, 4, 8, 2, 0, 4800) != 1)
    return ::testing::AssertionFailure() << com_init_failure();
  clear_rx_buffer();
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
