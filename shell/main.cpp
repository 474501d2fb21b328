// radioprog: the service tool for MPT 1327 trunked radios.
#include <cstdlib>

#include "kit/terminal.h"
#include "shell/radioprog.h"

int main() {
  auto terminal = kit::make_terminal();
  if (!terminal) return EXIT_FAILURE;
  kit::set_backend(std::move(terminal));
  radioprog_main();
}
