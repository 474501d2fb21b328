// radioprog: the service tool for MPT 1327 trunked radios.
#include <cstdlib>

#include "kit/terminal.h"
#include "shell/radioprog.h"
#include "shell/settings.h"

int main() {
  // A settings fault is told on the terminal as it is, before the screen is taken.
  if (!load_run_settings()) return EXIT_FAILURE;
  auto terminal = kit::make_terminal();
  if (!terminal) return EXIT_FAILURE;
  kit::set_backend(std::move(terminal));
  radioprog_main();
}
