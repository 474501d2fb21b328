// A program run and timed for the figures: started without a shell, its standard
// input from a file and its output thrown away, waited for to its end.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Runs words[0] with the arguments after it, its input from the file input
// (/dev/null when empty): the seconds it took, or a negative value when it could
// not start or did not exit with a status of at most worst.
double timed_run(std::vector<std::string> words, const std::string& input = {}, int worst = 0);

}  // namespace bench
