// colourset: chooses the display colours of radioprog.
#include <cstdlib>

#include "colourset/colourset.h"
#include "kit/terminal.h"

int main() {
  auto terminal = kit::make_terminal();
  if (!terminal) return EXIT_FAILURE;
  kit::set_backend(std::move(terminal));
  colourset_main();
}
