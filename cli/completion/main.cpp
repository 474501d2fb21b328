// Writes radioprog's bash completion on standard output, at build time.
#include <cstdio>

#include "cli/completion.h"

int main() { return std::fputs(cli::bash_completion().c_str(), stdout) < 0 ? 1 : 0; }
