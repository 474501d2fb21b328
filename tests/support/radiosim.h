// Starts the built radiosim for a test: its memory, command log and traffic
// summary live in a folder of their own, and it answers at once (--fast) unless
// the test asks for the line-time model with --baud. The test's own folder is
// left alone.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "link/serial.h"

namespace test {

class Radiosim {
 public:
  // memory is the text of the memory file; options are added to radiosim's own.
  explicit Radiosim(const std::string& memory, std::vector<std::string> options = {},
                    bool fast = true) {
    char tmpl[] = "/tmp/rpsim.XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    dir_ = tmpl;
    std::ofstream(memory_file()) << memory;
    std::vector<std::string> args = {
        RP_BUILD_DIR "/radiosim", "--memory",  memory_file(),         "--log",
        dir_ + "/log.txt",        "--summary", dir_ + "/summary.json"};
    if (fast) args.push_back("--fast");
    args.insert(args.end(), options.begin(), options.end());
    start(args);
  }
  ~Radiosim() {
    stop();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  Radiosim(const Radiosim&) = delete;
  Radiosim& operator=(const Radiosim&) = delete;

  // The radio's device; empty when radiosim did not start.
  const std::string& device() const { return device_; }
  // Ends radiosim with SIGTERM; its exit status, or -1 when it did not exit.
  int stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return status_;
  }
  pid_t pid() const { return pid_; }

  std::string memory_file() const { return dir_ + "/memory.json"; }
  std::string log() const { return text_of(dir_ + "/log.txt"); }
  std::string summary() const { return text_of(dir_ + "/summary.json"); }
  std::string memory() const { return text_of(memory_file()); }
  // What radiosim wrote on standard error.
  std::string errors() const { return text_of(dir_ + "/stderr.txt"); }

 private:
  static std::string text_of(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  void start(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that dies takes its radio with it
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      freopen((dir_ + "/stderr.txt").c_str(), "w", stderr);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    // The first line is the device path; none when radiosim refused to start.
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') device_.push_back(c);
    close(out[0]);
    if (device_.empty()) stop();
  }

  std::string dir_;
  std::string device_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// Opens the driver's COM1 on the simulated radio, its receive ring empty, as the
// start-up of a radio operation does.
inline ::testing::AssertionResult open_port(const Radiosim& sim) {
  if (sim.device().empty()) return ::testing::AssertionFailure() << sim.errors();
  set_com_device(1, sim.device());
  if (com_init(1, 4, 8, 2, 0, 4800) != 1)
    return ::testing::AssertionFailure() << com_init_failure();
  clear_rx_buffer();
  return ::testing::AssertionSuccess();
}

// Whether another program could take the device now.
inline bool port_released(const std::string& device) {
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  const bool free = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) close(fd);
  return free;
}

}  // namespace test
