// Helpers for tests that run programs: data files of a chosen data set, and runs
// of a program with its standard input, output and error in files.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/default_data.h"
#include "files/datafile.h"

extern char** environ;

namespace test {

// Writes the default data set, as changed by change, to path as a data file.
inline void write_data_file(const std::string& path,
                            const std::function<void(data_set&)>& change = {}) {
  data_set set;
  set_default_data(set, 1, copy::screen);
  if (change) change(set);
  const auto image = build_data_file(set);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
}

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct run_result {
  int status = -1;  // the exit status, or -1 when the program did not exit
  std::string out, err;
};

// Starts program (looked for in PATH when it has no slash) with args in the
// current directory, input on its standard input, its output and errors in
// run.out and run.err: its process id, or -1.
inline pid_t start_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& input = "") {
  std::ofstream("run.in", std::ios::binary) << input;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "run.in", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "run.out", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, "run.err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid;
  const bool started =
      posix_spawnp(&pid, program.c_str(), &files, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&files);
  return started ? pid : -1;
}

// Waits for a program that start_program started: what it did.
inline run_result finish_program(pid_t pid) {
  run_result r;
  if (pid > 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  }
  r.out = read_text("run.out");
  r.err = read_text("run.err");
  return r;
}

// Runs program as start_program starts it, and waits for it.
inline run_result run_program(const std::string& program, const std::vector<std::string>& args,
                              const std::string& input = "") {
  return finish_program(start_program(program, args, input));
}

// Runs the built radioprog.
inline run_result radioprog(const std::vector<std::string>& args, const std::string& input = "") {
  return run_program(RP_BUILD_DIR "/radioprog", args, input);
}

}  // namespace test
