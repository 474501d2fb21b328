#include "link/message_log.h"

FILE* stream[LOG_SLOTS] = {};
const char* const file_name[LOG_SLOTS] = {"rx_conv.txt", "rx_comp.txt", "rx_warn.txt",
                                          "tx_conv.txt", "tx_errs.txt", "tx_warn.txt"};

int16_t open_message_file(int slot) {
  if (slot < 0 || slot >= LOG_SLOTS) return 0;
  if (stream[slot]) std::fclose(stream[slot]);
  stream[slot] = std::fopen(file_name[slot], "w+");
  return stream[slot] ? 1 : 0;
}

void log_item(int slot, const field_spec& field) { log_name(slot, log_name_of(field)); }

void log_name(int slot, const char* name) {
  if (slot < 0 || slot >= LOG_SLOTS || !stream[slot] || !name) return;
  std::fprintf(stream[slot], " %35s\n", name);
}

void close_message_files() {
  for (FILE*& f : stream) {
    if (f) std::fclose(f);
    f = nullptr;
  }
}

int16_t remove_files() {
  for (const char* name : file_name) std::remove(name);
  return 1;
}
