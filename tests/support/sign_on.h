// Helpers for tests that run radioprog whole: the shipped settings file in the
// current directory and the password typed at the sign-on.
#pragma once

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "kit/headless.h"
#include "kit/keys.h"

namespace test {

// The passwords of the shipped settings file.
inline constexpr char low_password[] = "TECH";
inline constexpr char high_password[] = "ENGINEER";

// Copies the shipped radioprog.conf into the current directory, with another
// printer target when one is given.
inline void write_settings(const std::string& printer_target = "") {
  std::ifstream shipped(RP_SOURCE_DIR "/etc/radioprog.conf");
  std::string conf{std::istreambuf_iterator<char>(shipped), {}};
  if (!printer_target.empty())
    conf = std::regex_replace(conf, std::regex("\ntarget = lp\n"),
                              "\ntarget = " + printer_target + "\n");
  std::ofstream("radioprog.conf") << conf;
}

// Scripts the sign-on: the password, then Enter.
inline kit::Headless& sign_on(kit::Headless& keys, const char* password = high_password) {
  return keys.type(password).key(key::enter);
}

}  // namespace test
