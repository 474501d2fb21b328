// The sign-on window and the password that sets the access level of the run.
//
// The passwords are held and checked only as crypt(3) hashes: the typed text is
// hashed with each stored hash's own method and salt and the results compared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/form.h"

// The level (0 low, 1 high) of a typed password, hashes in level order, or -1
// for neither. The text is taken as the password field takes it: upper case,
// trailing blanks dropped, at most 8 characters, none of them a control character.
int16_t password_level(std::string_view typed, const std::string (&hashes)[2]);

// How long a wrong password holds up its answer, so that passwords cannot be
// tried at speed: wrong_password_pause waits that long on the program's clock
// (os/clock.h), less when an ending signal comes.
constexpr int wrong_password_ms = 2000;
void wrong_password_pause();

// Shows the sign-on and asks for the password, checked against the hashes in
// level order ([0] low level, [1] high level, as the settings give them). Returns
// 1 with the level (0 or 1) stored, or 0 after ESC or a window failure. A wrong
// password ends the program with status 1.
int16_t login(const std::string (&hashes)[2], int16_t* level);

// The password field's validate callback, on a form whose context is the
// sign_on_check it is made with: sets the form's user word to the level of the
// typed password and returns 1, or ends the program (status 1) after
// wrong_password_pause.
struct sign_on_check {
  const std::string (&hashes)[2];
};
int16_t pw_validate(Form* form);
// The password field's help: what the two levels allow.
int16_t pw_help(Form* form);
