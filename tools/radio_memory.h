// The item memory of the simulated radio, kept in a JSON file:
//
//   { "software_version": 91, "radio_type": 14,
//     "items": { "3.01": [1200], "86.20": [7, 16250, 0] } }
//
// Each item code holds the list of numbers the radio answers to its read (at
// least one). The software version and the radio type answer the reads of
// items 94 and 93.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct RadioMemory {
  int32_t software_version = 0;
  int32_t radio_type = 0;
  std::map<std::string, std::vector<int32_t>> items;

  // The values an item's read answers with, null when the radio does not hold it.
  std::vector<int32_t>* find(const std::string& item);
};

// The memory a file's text holds; on failure fault says what is wrong.
bool parse_memory(const std::string& text, RadioMemory& memory, std::string& fault);
// The text of a memory file that holds the memory.
std::string memory_text(const RadioMemory& memory);

// Reads a memory file; on failure error names the file and the fault.
bool load_memory(const std::string& path, RadioMemory& memory, std::string& error);
// Replaces the file with the memory (atomically); on failure error says why.
bool save_memory(const std::string& path, const RadioMemory& memory, std::string& error);
