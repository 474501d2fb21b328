// The DOS shell.
#include "shell/dos.h"

#include <cstdlib>

#include "kit/backend.h"
#include "kit/colour_file.h"
#include "kit/console.h"
#include "kit/status.h"
#include "kit/window.h"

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

// Runs the shell with its output shown in w; true when it ran and exited with 0.
bool run_shell(int w) {
  const char* shell = std::getenv("SHELL");
  if (!shell || !*shell) shell = "/bin/sh";
  const char* const argv[] = {shell, nullptr};
  if (vredir(1, w) < 0) return false;
  int status = vsystem(argv);
  return vredir(0, w) >= 0 && status == 0;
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
