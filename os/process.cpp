#include "os/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "os/clock.h"
#include "os/io.h"
#include "os/signals.h"

extern char** environ;

namespace os {
namespace {

constexpr std::size_t output_cap = 64 * 1024;
constexpr int step_ms = 50;  // how often a wait looks at the limit and the signal flag

// The two ends of a pipe, each closed once.
struct Pipe {
  int end[2] = {-1, -1};
  bool make() { return pipe2(end, O_CLOEXEC) == 0; }
  void close_end(int i) {
    if (end[i] >= 0) close(end[i]);
    end[i] = -1;
  }
  ~Pipe() {
    close_end(0);
    close_end(1);
  }
};

// Blocks SIGPIPE while alive, and takes away one raised meanwhile before the old
// mask comes back, so that a write to a program gone only fails with EPIPE.
class HeldSigpipe {
 public:
  HeldSigpipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~HeldSigpipe() {
    const timespec none{};
    while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  HeldSigpipe(const HeldSigpipe&) = delete;
  HeldSigpipe& operator=(const HeldSigpipe&) = delete;

 private:
  sigset_t pipe_, old_;
};

std::string name_part(const std::string& entry) { return entry.substr(0, entry.find('=') + 1); }

std::vector<std::string> environment_with(const std::vector<std::string>& env) {
  std::vector<std::string> all;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& o) {
      return name_part(o) == name_part(entry);
    });
    if (!replaced) all.push_back(entry);
  }
  all.insert(all.end(), env.begin(), env.end());
  return all;
}

std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (std::string& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// Starts the program with stdin from in_fd and stdout and stderr to out_fd, with
// the signals a program expects at their defaults and none blocked. 0 or an errno.
int spawn(std::vector<std::string> argv, std::vector<std::string> env, int in_fd, int out_fd,
          pid_t* pid) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, in_fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&files, out_fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&files, out_fd, STDERR_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  const int error = posix_spawnp(pid, argv[0].c_str(), &files, &attr, pointers_to(argv).data(),
                                 pointers_to(env).data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  return error;
}

// Feeds the input and collects the output until the program closes its output,
// the limit passes or an ending signal comes; false for the last two.
bool exchange(Pipe& in, Pipe& out, std::string_view input, int64_t deadline, run_result& r) {
  fcntl(in.end[1], F_SETFL, O_NONBLOCK);
  if (input.empty()) in.close_end(1);
  while (out.end[0] >= 0) {
    const int64_t left = deadline - now_ms();
    if (left <= 0 || end_signal()) return false;
    pollfd fds[2] = {{out.end[0], POLLIN, 0}, {in.end[1], POLLOUT, 0}};
    if (poll_ready(fds, 2, static_cast<int>(std::min<int64_t>(left, step_ms))) < 0) return false;
    if (fds[1].revents != 0) {
      const ssize_t n = write(in.end[1], input.data(), input.size());
      if (n > 0) input.remove_prefix(static_cast<std::size_t>(n));
      if (n < 0 && errno != EAGAIN && errno != EINTR) r.input_taken = false;
      if (input.empty() || !r.input_taken) in.close_end(1);
    }
    if (fds[0].revents != 0) {
      char buf[4096];
      const ssize_t n = read_some(out.end[0], buf, sizeof buf);
      if (n <= 0) {
        out.close_end(0);
      } else {
        const std::size_t room = output_cap - std::min(output_cap, r.output.size());
        r.output.append(buf, std::min(static_cast<std::size_t>(n), room));
      }
    }
  }
  if (!input.empty()) r.input_taken = false;
  return true;
}

// Waits for the program to end, killing its group when it is not to go on or it
// outlives the deadline.
void reap(pid_t pid, bool go_on, int64_t deadline, run_result& r) {
  if (!go_on) kill(-pid, SIGKILL);
  for (;;) {
    int status = 0;
    const pid_t w = waitpid(pid, &status, go_on ? WNOHANG : 0);
    if (w == pid) {
      r.status = status;
      break;
    }
    if (w < 0 && errno != EINTR) break;
    if (w == 0 && (now_ms() >= deadline || end_signal())) {
      kill(-pid, SIGKILL);
      go_on = false;
    } else if (w == 0) {
      poll_ready(nullptr, 0, step_ms);
    }
  }
  r.stopped = !go_on;
}

bool executable_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool run_result::succeeded() const {
  return start_error == 0 && !stopped && input_taken && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

run_result run_program(const std::vector<std::string>& argv, std::string_view input, int limit_ms,
                       const std::vector<std::string>& env) {
  run_result r;
  if (argv.empty()) {
    r.start_error = ENOENT;
    return r;
  }
  HeldSigpipe held;
  Pipe in, out;
  if (!in.make() || !out.make()) {
    r.start_error = errno;
    return r;
  }
  pid_t pid = 0;
  r.start_error = spawn(argv, environment_with(env), in.end[0], out.end[1], &pid);
  if (r.start_error != 0) return r;
  in.close_end(0);
  out.close_end(1);
  const int64_t deadline = now_ms() + limit_ms;
  const bool ended_in_time = exchange(in, out, input, deadline, r);
  in.close_end(1);
  reap(pid, ended_in_time, deadline, r);
  return r;
}

std::string find_program(const std::string& word) {
  if (word.empty()) return {};
  if (word.find('/') != std::string::npos) return executable_file(word) ? word : std::string{};
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/bin:/usr/bin";
  for (std::size_t at = 0;;) {
    const std::size_t colon = dirs.find(':', at);
    std::string dir = dirs.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + word;
    if (executable_file(candidate)) return candidate;
    if (colon == std::string::npos) return {};
    at = colon + 1;
  }
}

}  // namespace os
