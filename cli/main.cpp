// radioprog: the service tool for MPT 1327 trunked radios. Without a command word
// it is the full-screen program; with one it runs that command without the
// screen.
#include <cstdlib>

#include "cli/command_line.h"
#include "cli/outcome.h"
#include "kit/terminal.h"
#include "shell/radioprog.h"
#include "shell/settings.h"

namespace {

int screen_program(run_settings& settings) {
  // A settings fault is told on the terminal as it is, before the screen is taken,
  // and ends the run as it ends a command's.
  if (!settings.get()) return cli::run_failed;
  auto terminal = kit::make_terminal();
  if (!terminal) return EXIT_FAILURE;
  kit::set_backend(std::move(terminal));
  radioprog_main(settings);
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) { return cli::run_command_line(argc, argv, screen_program); }
