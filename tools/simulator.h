// radiosim's run: a pseudo-terminal that plays a radio on its line.
//
// The slave side is what a program opens as its serial port; its path is printed
// on standard output (and linked at a given path). The simulator keeps the slave
// open itself, so that programs may open and close it any number of times. Every
// byte received goes through the Dialogue; with the line-time model each byte
// takes 11 bit times at the chosen baud on its way in and on its way out, as on a
// real line. A byte that the dialogue damages is sent as a line discipline
// reports a framing error (PARMRK marking), so the program's driver drops it.
//
// A bench's cable, on which a technician changes the radio: SIGUSR1 takes the
// radio off (nothing echoes or answers), SIGUSR2 puts the next radio of the
// memory list on in its place, after the last the first again.
//
// The run ends on SIGINT, SIGTERM or SIGHUP: a changed memory is saved (into a copy
// in the current folder when radiosim may not write the file), the traffic
// summary written, the link removed.
#pragma once

#include <string>
#include <vector>

#include "tools/dialogue.h"

struct SimOptions {
  // The radios' item memories, each saved back when changed: the first is on the
  // cable at the start.
  std::vector<std::string> memory_files;
  std::string link_path;     // a symbolic link made to the slave; empty for none
  std::string summary_file;  // the traffic summary (JSON) written at the end; empty for none
  std::string log_file;      // the command log; empty for standard error
  int baud = 4800;
  bool line_time = true;  // pace the bytes as the line would
  Faults faults;
};

// Runs until an ending signal; returns the exit status (0, or 1 when the memory or
// the summary could not be saved, 2 when the run could not start). Faults are
// told on standard error.
int run_radiosim(const SimOptions& options);
