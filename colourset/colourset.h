// colourset: chooses the eight display colours of radioprog and writes them to
// the colour file VARN.CNF in the current directory.
#pragma once

// Runs the program on the installed screen back end; ends through vexit.
[[noreturn]] void colourset_main();
