#include "link/message_log.h"

#include <unistd.h>

#include "os/private_folder.h"

FILE* stream[LOG_SLOTS] = {};
const char* const file_name[LOG_SLOTS] = {"rx_conv.txt",  "rx_comp.txt", "rx_warn.txt",
                                          "tx_conv.txt",  "tx_errs.txt", "tx_warn.txt",
                                          "tx_verify.txt"};

int16_t open_message_file(int slot) {
  if (slot < 0 || slot >= LOG_SLOTS) return 0;
  if (stream[slot]) std::fclose(stream[slot]);
  stream[slot] = nullptr;
  const int fd = os::scratch_folder().create(file_name[slot]);
  if (fd < 0) return 0;
  stream[slot] = fdopen(fd, "w+");
  if (!stream[slot]) close(fd);
  return stream[slot] ? 1 : 0;
}

std::string message_folder() { return os::scratch_folder().path(); }

void sweep_message_folders() { os::scratch_folder().sweep(); }

void log_name(int slot, const char* name) {
  if (slot < 0 || slot >= LOG_SLOTS || !stream[slot] || !name) return;
  std::fprintf(stream[slot], " %35s\n", name);
}

void log_line(int slot, const char* text) {
  if (slot < 0 || slot >= LOG_SLOTS || !stream[slot]) return;
  std::fprintf(stream[slot], "%s\n", text);
}

void close_message_files() {
  for (FILE*& f : stream) {
    if (f) std::fclose(f);
    f = nullptr;
  }
}

int16_t remove_files() {
  close_message_files();
  os::scratch_folder().remove();
  return 1;
}
