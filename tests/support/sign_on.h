// Helpers for tests that run radioprog whole: the shipped settings file in the
// current directory and the password typed at the sign-on.
#pragma once

#include <filesystem>

#include "kit/headless.h"
#include "kit/keys.h"

namespace test {

// The passwords of the shipped settings file.
inline constexpr char low_password[] = "TECH";
inline constexpr char high_password[] = "ENGINEER";

// Copies the shipped radioprog.conf into the current directory.
inline void write_settings() {
  std::filesystem::copy_file(RP_SOURCE_DIR "/etc/radioprog.conf", "radioprog.conf",
                             std::filesystem::copy_options::overwrite_existing);
}

// Scripts the sign-on: the password, then Enter.
inline kit::Headless& sign_on(kit::Headless& keys, const char* password = high_password) {
  return keys.type(password).key(key::enter);
}

}  // namespace test
