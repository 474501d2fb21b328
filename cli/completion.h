// The bash completion of radioprog, made from the command table (cli/commands.h)
// when the program is built, so that a new command or option completes without
// a word written twice.
#pragma once

#include <string>

namespace cli {

// The completion script: the commands and the options before them; each
// command's options; after an option, what its value is (a file, a port, a
// number); and files for the words. Where it offers nothing, bash's own filename
// completion takes over.
std::string bash_completion();

}  // namespace cli
