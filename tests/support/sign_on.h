// Helpers for tests that run radioprog whole: the shipped settings file in the
// current directory and the password typed at the sign-on.
#pragma once

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "kit/headless.h"
#include "kit/keys.h"
#include "shell/settings.h"

namespace test {

// The passwords of the shipped settings file.
inline constexpr char low_password[] = "TECH";
inline constexpr char high_password[] = "ENGINEER";

// Copies the shipped radioprog.conf into the current directory, with another
// printer target and another COM1 device when they are given.
inline void write_settings(const std::string& printer_target = "", const std::string& com1 = "") {
  std::ifstream shipped(RP_SOURCE_DIR "/etc/radioprog.conf");
  std::string conf{std::istreambuf_iterator<char>(shipped), {}};
  if (!printer_target.empty())
    conf = std::regex_replace(conf, std::regex("\ntarget = lp\n"),
                              "\ntarget = " + printer_target + "\n");
  if (!com1.empty())
    conf = std::regex_replace(conf, std::regex("\ncom1 = /dev/ttyS0\n"), "\ncom1 = " + com1 + "\n");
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
