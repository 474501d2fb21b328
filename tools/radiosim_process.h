// Runs the built radiosim as a child process, for the tests and the benchmarks:
// its memory, command log and traffic summary live in a folder of its own, and it
// answers at once (--fast) unless asked for the line-time model. The caller's own
// folder is left alone. The program is found in RP_BUILD_DIR.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace radiosim {

class Process {
 public:
  // memory is the text of the memory file (none when empty: options give the
  // memories then); options are added to radiosim's own.
  // A runner (such as {"setpriv", ...}) is a command that radiosim is run under.
  explicit Process(const std::string& memory, std::vector<std::string> options = {},
                   bool fast = true, std::vector<std::string> runner = {}) {
    char tmpl[] = "/tmp/rpsim.XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    dir_ = tmpl;
    std::vector<std::string> args = {RP_BUILD_DIR "/radiosim", "--log", dir_ + "/log.txt",
                                     "--summary", dir_ + "/summary.json"};
    if (!memory.empty()) {
      std::ofstream(memory_file()) << memory;
      args.insert(args.end(), {"--memory", memory_file()});
    }
    if (fast) args.push_back("--fast");
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.begin(), runner.begin(), runner.end());
    start(args);
  }
  ~Process() {
    stop();
    std::error_code ignored;  // a folder already gone needs no clean-up
    std::filesystem::remove_all(dir_, ignored);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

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

  // Takes the radio off the cable (SIGUSR1), or puts the next one on (SIGUSR2:
  // the memories of --memory options given, after them the first again), and
  // waits up to 5 s until radiosim's log says it has: whether it has.
  bool take_off() { return change_radio(SIGUSR1, "-- no radio on the cable\n"); }
  bool put_next() { return change_radio(SIGUSR2, "-- radio "); }

  std::string memory_file() const { return dir_ + "/memory.json"; }
  std::string log() const { return text_of(dir_ + "/log.txt"); }
  std::string summary() const { return text_of(dir_ + "/summary.json"); }
  std::string memory() const { return text_of(memory_file()); }
  // What radiosim wrote on standard error.
  std::string errors() const { return text_of(dir_ + "/stderr.txt"); }

 private:
  bool change_radio(int sig, const std::string& note) {
    const auto count = [&] {
      const std::string text = log();
      std::size_t n = 0;
      for (std::size_t at = 0; (at = text.find(note, at)) != std::string::npos; at += note.size())
        ++n;
      return n;
    };
    const std::size_t before = count();
    if (pid_ <= 0 || kill(pid_, sig) != 0) return false;
    for (int i = 0; i < 500; ++i, usleep(10000))
      if (count() > before) return true;
    return false;
  }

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
      if (!freopen((dir_ + "/stderr.txt").c_str(), "w", stderr)) _exit(127);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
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

}  // namespace radiosim
