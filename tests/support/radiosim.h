// Starts the built radiosim for a test (tools/radiosim_process.h), and what tests
// of the serial port check on it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "link/protocol.h"
#include "tools/radio_memory.h"
#include "tools/radiosim_process.h"

namespace test {

using Radiosim = radiosim::Process;

// The memory a radiosim memory file's text holds (throws when it holds none).
inline RadioMemory memory_of(const std::string& text) {
  RadioMemory memory;
  std::string fault;
  if (!parse_memory(text, memory, fault)) throw std::runtime_error("radio memory: " + fault);
  return memory;
}

// The text of the sample radio's memory file.
inline std::string sample_radio_text() {
  std::ifstream in(RP_SOURCE_DIR "/tools/sample_radio.json");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample radio's memory with every value changed to 0: a radio that holds
// every item, none of them as the sample data set has it.
inline std::string zeroed_radio() {
  RadioMemory memory = memory_of(sample_radio_text());
  for (auto& [item, values] : memory.items)
    for (int32_t& v : values) v = 0;
  return memory_text(memory);
}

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
