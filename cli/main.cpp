// radioprog: the service tool for MPT 1327 trunked radios. Without arguments it is
// the full-screen program; with a command word it runs that command without the
// screen.
#include <cstdlib>

#include "cli/command_line.h"
#include "cli/outcome.h"
#include "kit/terminal.h"
#include "shell/radioprog.h"
#include "shell/settings.h"

int main(int argc, char** argv) {
  if (argc > 1) return cli::run_command_line(argc, argv);
  // A settings fault is told on the terminal as it is, before the screen is taken,
  // and ends with the status of bad input, as in a command.
  if (!load_run_settings()) return cli::bad_input;
  auto terminal = kit::make_terminal();
  if (!terminal) return EXIT_FAILURE;
  kit::set_backend(std::move(terminal));
  radioprog_main();
}
