// colourset: chooses the display colours of radioprog.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "colourset/colourset.h"
#include "data/records.h"
#include "kit/terminal.h"

namespace {

const char usage[] =
    "usage: colourset [--help | --version]\n"
    "Shows radioprog's eight display elements and steps their colours with F1-F8\n"
    "and Shift-F1 to Shift-F8; F10 saves them to VARN.CNF in the current folder,\n"
    "ESC leaves without saving.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::fputs(usage, stdout);
      return EXIT_SUCCESS;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::printf("colourset %s\n", version_text(sw_version).c_str());
      return EXIT_SUCCESS;
    }
    std::fputs(usage, stderr);
    return 2;
  }
  auto terminal = kit::make_terminal();
  if (!terminal) return EXIT_FAILURE;
  kit::set_backend(std::move(terminal));
  colourset_main();
}
