// The printer that listings go to, made from the [printer] target setting.
//
// A target whose first word has a slash and is not an executable file is a device
// or file path (the whole target, without surrounding blanks); a listing is
// appended to it, and a missing file is created (not under /dev/). It is opened
// without blocking, so a FIFO without a reader is refused rather than waited on. Any other target
// is a spooler command: split into words at blanks and run without a shell, the listing on its
// standard input, its exit status checked.
//
// Readiness is what the target offers: a path is ready when it can be opened for
// writing; a spooler when its command is found and, for the CUPS clients lp and
// lpr, when lpstat says that the destination (the one given with -d or -P, else
// the default one) is enabled and accepting jobs. A failed check leaves a few
// words in `missing` saying why, for the status line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Printer {
  std::string path;                  // a device or file target, else empty
  std::vector<std::string> command;  // a spooler target, else empty
  std::string missing;               // why the last readiness check failed
  // Where a listing goes, for messages: the path, the CUPS destination once a
  // readiness check has found it, else the spooler's name.
  std::string destination;
};

Printer printer_for(const std::string& target);

// 1 when the printer is ready, else 0 with `missing` set.
int16_t prn_ready(Printer& printer);
// Waits for the printer to become ready, looking up to three times a second
// apart (os::pause); returns prn_ready's final answer.
int16_t initialise_prn(Printer& printer);

enum class delivery {
  sent,         // the printer took the whole listing
  unreachable,  // the device could not be opened or the spooler not started
  failed,       // the device stopped taking it, or the spooler failed
};

// Hands a whole listing, code page 437 text, to the printer as UTF-8 (its form
// feeds stay form feeds). A CUPS client (lp, lpr) gets the title as the job's
// title, unless it is empty; a title in the target itself wins. Anything but sent
// leaves the device or program and the cause in `error`.
delivery send_listing(const Printer& printer, std::string_view listing, const std::string& title,
                      std::string& error);
