#include "link/message_log.h"

#include <unistd.h>

#include "os/private_folder.h"

const char* const file_name[LOG_SLOTS] = {"rx_conv.txt",  "rx_comp.txt", "rx_warn.txt",
                                          "tx_conv.txt",  "tx_errs.txt", "tx_warn.txt",
                                          "tx_verify.txt"};

bool message_logs::open(int slot) {
  if (slot < 0 || slot >= LOG_SLOTS) return false;
  close(slot);
  const int fd = os::scratch_folder().create(file_name[slot]);
  if (fd < 0) return false;
  stream_[slot] = fdopen(fd, "w+");
  if (!stream_[slot]) ::close(fd);
  return stream_[slot] != nullptr;
}

std::FILE* message_logs::log(int slot) const {
  return slot >= 0 && slot < LOG_SLOTS ? stream_[slot] : nullptr;
}

void message_logs::name(int slot, const char* name) {
  if (std::FILE* f = log(slot); f && name) std::fprintf(f, " %35s\n", name);
}

void message_logs::line(int slot, const char* text) {
  if (std::FILE* f = log(slot)) std::fprintf(f, "%s\n", text);
}

void message_logs::close(int slot) {
  std::FILE* f = log(slot);
  if (!f) return;
  std::fclose(f);
  stream_[slot] = nullptr;
}

void message_logs::close_all() {
  for (int slot = 0; slot < LOG_SLOTS; ++slot) close(slot);
}

std::string message_folder() { return os::scratch_folder().path(); }

void sweep_message_folders() { os::scratch_folder().sweep(); }

void remove_message_files() { os::scratch_folder().remove(); }
