// The DOS shell.
#include "shell/dos.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/colour_file.h"
#include "kit/console.h"
#include "kit/status.h"
#include "kit/window.h"
#include "os/io.h"
#include "os/private_folder.h"

namespace {

constexpr int dos_rows = 16;
constexpr int dos_cols = 78;
const char failed[] = "Error during DOS access, try again";

// Places, frames and shows the DOS window; false when any of it fails.
bool dress(int w) {
  return vlocate(w, 3, 1) >= 0 && vframe(w, ATTR_BORDER, frsingl) >= 0 &&
         vtitle(w, ATTR_TITLE, "< DOS Window - Type EXIT to quit >") >= 0 &&
         visible(w, 1, 1) >= 0 && curdrag(w, 1) >= 0 && wordwrap(w, 1) >= 0;
}

// The window says "Type EXIT to quit", so EXIT must end the shell as exit does.
// Each kind of shell is given an EXIT alias (or function) the way it takes one,
// on top of the user's own start-up file, from the program's own scratch folder
// (os/private_folder.h), where no other user can put or change a file:
//   bash            --rcfile: the user's ~/.bashrc, then the alias
//   fish            -C: a function EXIT
//   any other       ENV, which an interactive POSIX shell (sh, dash, ksh, mksh)
//                   reads: the user's $ENV, then the alias
// The user's own files are named through variables, never written into the code.
// zsh and the csh family read no such file without replacing the user's own, so
// there only exit (which the window's title also stands for) ends the shell.
struct Shell {
  const char* name;
  const char* start_file;  // the file written into the folder, or null
  const char* code;        // what it holds
  std::vector<std::string> (*arguments)(const std::string& start_file);
  std::vector<std::string> (*environment)(const std::string& start_file);
};

std::vector<std::string> no_arguments(const std::string&) { return {}; }
std::vector<std::string> rcfile(const std::string& file) { return {"--rcfile", file}; }
std::vector<std::string> fish_function(const std::string&) {
  return {"-C", "function EXIT; exit $argv; end"};
}
std::vector<std::string> no_environment(const std::string&) { return {}; }
std::vector<std::string> posix_env(const std::string& file) {
  const char* user = std::getenv("ENV");
  return {"ENV=" + file, std::string("RP_USER_ENV=") + (user ? user : "")};
}

const Shell named_shells[] = {
    {"bash", "bashrc", "[ -f ~/.bashrc ] && . ~/.bashrc\nalias EXIT=exit\n", rcfile,
     no_environment},
    {"fish", nullptr, nullptr, fish_function, no_environment},
};
const Shell posix_shell = {nullptr, "env.sh",
                           "[ -n \"$RP_USER_ENV\" ] && . \"$RP_USER_ENV\"\nalias EXIT=exit\n",
                           no_arguments, posix_env};

const Shell& shell_kind(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  for (const Shell& s : named_shells)
    if (name == s.name) return s;
  return posix_shell;
}

// The start-up file of kind while the shell runs, written through the descriptor
// it was made with: its path, or empty when it could not be made.
class StartFile {
 public:
  explicit StartFile(const Shell& kind) : name_(kind.start_file ? kind.start_file : "") {
    if (name_.empty()) return;
    os::private_folder& folder = os::scratch_folder();
    const int fd = folder.create(name_);
    if (fd < 0) return;
    if (os::write_text(fd, kind.code)) path_ = folder.path() + "/" + name_;
    close(fd);
  }
  ~StartFile() {
    if (!name_.empty()) os::scratch_folder().discard(name_);
  }
  StartFile(const StartFile&) = delete;
  StartFile& operator=(const StartFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string name_, path_;
};

// Runs the shell with its output shown in w; true unless it could not be started
// or a signal ended it. Its exit status is that of the user's last command,
// which is no failure of the DOS shell.
bool run_shell(int w) {
  const char* shell_env = std::getenv("SHELL");
  const std::string shell = shell_env && *shell_env ? shell_env : "/bin/sh";
  const Shell& kind = shell_kind(shell);
  const StartFile start(kind);
  std::vector<std::string> args{shell}, env;
  if (!start.path().empty() || !kind.start_file) {
    for (std::string& a : kind.arguments(start.path())) args.push_back(std::move(a));
    env = kind.environment(start.path());
  }
  std::vector<const char*> argv, envp;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(e.c_str());
  envp.push_back(nullptr);

  if (vredir(1, w) < 0) return false;
  const int status = vsystem(argv.data(), envp.data());
  return vredir(0, w) >= 0 && status >= 0;
}

}  // namespace

void call_dos() {
  info(0, "You have control under DOS - Type EXIT when finished");
  int w = vcreat(dos_rows, dos_cols, ATTR_TEXT, 0);
  if (w < 0) {
    info(1, "%s", failed);
    return;
  }
  // After a failure the window stays while the message waits for its key, so the
  // shell's last words can be read, and is removed then.
  if (!dress(w) || !run_shell(w)) {
    info(1, "%s", failed);
    vdelete(w, 0);
    return;
  }
  vdelete(w, 0);
  conceal_info_win();
}

void flush_type_ahead_buffer() { kit::backend().flush_input(); }
