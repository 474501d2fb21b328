// Helpers for tests that run radioprog whole: the shipped settings file in the
// current directory and the password typed at the sign-on.
#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/headless.h"
#include "kit/keys.h"
#include "shell/settings.h"

namespace test {

// The passwords of the shipped settings file.
inline constexpr char low_password[] = "TECH";
inline constexpr char high_password[] = "ENGINEER";

// The text with every occurrence of from replaced by to.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// Copies the shipped radioprog.conf into the current directory, with another
// printer target and another COM1 device when they are given.
inline void write_settings(const std::string& printer_target = "", const std::string& com1 = "") {
  std::ifstream shipped(RP_SOURCE_DIR "/etc/radioprog.conf");
  std::string conf{std::istreambuf_iterator<char>(shipped), {}};
  if (!printer_target.empty())
    conf = replaced(conf, "\ntarget = lp\n", "\ntarget = " + printer_target + "\n");
  if (!com1.empty()) conf = replaced(conf, "\ncom1 = /dev/ttyS0\n", "\ncom1 = " + com1 + "\n");
  std::ofstream("radioprog.conf") << conf;
}

// The password hashes of the shipped settings file, in level order; it is
// copied into the current directory to be read.
inline void shipped_hashes(std::string (&hashes)[2]) {
  write_settings();
  Settings s;
  std::string error;
  if (!load_settings(s, error)) throw std::runtime_error(error);
  hashes[0] = s.low;
  hashes[1] = s.high;
}

// Scripts the sign-on: the password, then Enter.
inline kit::Headless& sign_on(kit::Headless& keys, const char* password = high_password) {
  return keys.type(password).key(key::enter);
}

}  // namespace test
