// The frame of every radio operation (main-menu codes 201 and 202): the port,
// asked once per program run; the start-up of the session (port, login, software
// version); the run that the code names; and the common end, which closes the
// message logs and ends the session whatever happened. A login or a run the user
// ended (ESC) closes with "Radio operation cancelled", any other run that failed
// with "Terminated communication with radio due to problem/error". An ending signal during any of
// it ends the program cleanly at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/data_set.h"
#include "link/message_log.h"
#include "link/protocol.h"
#include "radio/program_run.h"

// The radio link of the screen program, kept for the whole program run.
struct radio_link {
  int16_t port = -1;  // 1 (COM1) or 2 (COM2); any other value until one is chosen
  // The device paths of COM1 and COM2, as the settings name them.
  std::array<std::string, 2> devices{"/dev/ttyS0", "/dev/ttyS1"};
  radio_session session;
  message_logs logs;                        // the logs of the run going on, closed when it ends
  program_options program{.verify = true};  // how " program radio " sends and verifies
  run_outcome last;                         // what the last run on the link did
  int last_code = 0;                        // its menu code; 0 when none ran since it was kept

  // The device of the port (port 2 is COM2, any other COM1).
  const std::string& device() const { return devices[port == 2 ? 1 : 0]; }
};

// The Radio-menu codes.
constexpr int radio_read_code = 201;
constexpr int radio_program_code = 202;

// Shows the port menu: 1 or 2, 0 for ESC, negative when it cannot be shown.
int16_t select_com_port();

// Runs the radio operation of a menu code on the link's port (asked for first
// when none is chosen). False when the start-up failed (or no port menu could be
// shown), else true, with what the run did in link.last. A data set taken over
// from the radio, or a programming run that completed, marks the data set saved.
bool radio_handler(radio_link& link, int code, int16_t access_level, DataSet& data);
