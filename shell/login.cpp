// The sign-on window and the password check.
#include "shell/login.h"

#include <crypt.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "data/records.h"
#include "kit/colour_file.h"
#include "kit/status.h"
#include "kit/window.h"
#include "os/clock.h"
#include "os/signals.h"
#include "rules/help_window.h"
#include "rules/page_instructions.h"

namespace {

constexpr int password_size = 10;
constexpr std::size_t password_positions = 8;
const char password_picture[] = "!!!!!!!!";
static_assert(sizeof password_picture == password_positions + 1);

const char title[] = "    Programming Software for Trunked Radios  ";
const char version_format[] = "       Version %2d.%02d        June 1993     ";
const char* const identification[] = {
    "   Service tool for MPT 1327 trunked radios",
    "   Read, edit, check and program radio data",
    "   Keep a radio's data set on disk",
};

// Equal texts, compared in a time that does not tell where they differ.
bool same_text(const char* a, const std::string& b) {
  size_t n = std::strlen(a);
  if (n != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Whether text hashes, with hash's own method and salt, to hash.
bool matches(const char* text, const std::string& hash, crypt_data& scratch) {
  const char* out = crypt_rn(text, hash.c_str(), &scratch, sizeof scratch);
  return out && same_text(out, hash);
}

// Creates the sign-on window and the password window and shows them; false when
// the kit refused any step. The windows made are in sign_on and password.
bool show_sign_on(int& sign_on, int& password) {
  sign_on = vcreat(11, 53, ATTR_SCREEN, 0);
  password = vcreat(1, 20, ATTR_SCREEN, 0);
  if (sign_on < 0 || password < 0) return false;
  char version[64];
  std::snprintf(version, sizeof version, version_format, sw_version[0], sw_version[1]);
  const char* const rows[] = {title, version, identification[0], identification[1],
                              identification[2]};
  bool ok = vlocate(sign_on, 1, 12) >= 0 && vframe(sign_on, ATTR_BORDER, frsingl) >= 0 &&
            vlocate(password, 17, 28) >= 0 && vframe(password, ATTR_BORDER, frsingl) >= 0;
  for (int i = 0; ok && i < 5; ++i) ok = vratputs(sign_on, 1 + 2 * i, 3, ATTR_TEXT, rows[i]) >= 0;
  return ok && visible(sign_on, 1, 0) >= 0 && visible(password, 1, 1) >= 0;
}

void delete_windows(int sign_on, int password) {
  if (sign_on > 0) vdelete(sign_on, 0);
  if (password > 0) vdelete(password, 0);
}

// Wipes the form's copy of the typed text, then frees the form.
struct WipeAndFree {
  void operator()(Form* form) const {
    for (FormField& f : form->fields) explicit_bzero(f.text.data(), f.text.size());
    vfree(form);
  }
};

// Runs the password form on the buffer, checked against the hashes; returns
// vread's result, and the level in level.
int read_password(int w, char (&buffer)[password_size], const std::string (&hashes)[2],
                  int16_t& level) {
  std::unique_ptr<Form, WipeAndFree> form(vpreload(1, 0, nullptr, pw_validate, nullptr, pw_help));
  if (!form) return KIT_EARG;
  sign_on_check check{hashes};
  form->context = &check;
  int r = vdeffld(form.get(), 0, FT_TEXT, 0, 0, "Password:", 10, 8, password_picture, buffer, 0);
  if (r == 0) {
    form->field.esc = cancel_fct;
    form->fields[0].dflags |= DF_HIDDEN;
    form->echo = '*';
    r = vread(form.get(), w, 0);
  }
  level = form->user;
  return r;
}

}  // namespace

int16_t login(const std::string (&hashes)[2], int16_t* level) {
  int sign_on = 0, password = 0;
  if (!show_sign_on(sign_on, password)) {
    delete_windows(sign_on, password);
    info(1, "Error in login procedure, aborting program");
    return 0;
  }
  info(0, "F1 Help,     Enter data,     F3 clear field,     ESC to quit");
  char buffer[password_size] = {};
  int16_t chosen = 0;
  int r = read_password(password, buffer, hashes, chosen);
  explicit_bzero(buffer, sizeof buffer);
  delete_windows(sign_on, password);
  conceal_info_win();
  if (r != 0) return 0;
  *level = chosen;
  return 1;
}

int16_t password_level(std::string_view typed, const std::string (&hashes)[2]) {
  // The text as the field holds it: upper case, no trailing blanks.
  char text[password_positions + 1] = {};
  const std::size_t n = typed.find_last_not_of(' ') + 1;
  bool typeable = n <= password_positions;
  for (std::size_t i = 0; typeable && i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(typed[i]);
    typeable = c >= 32 && c != 127;
    text[i] = static_cast<char>(c < 128 ? std::toupper(c) : c);
  }
  auto scratch = std::make_unique<crypt_data>();
  int16_t level = -1;
  for (int16_t i = 0; typeable && i < 2 && level < 0; ++i)
    if (matches(text, hashes[i], *scratch)) level = i;
  explicit_bzero(scratch.get(), sizeof *scratch);
  explicit_bzero(text, sizeof text);
  return level;
}

void wrong_password_pause() {
  const int64_t until = os::now_ms() + wrong_password_ms;
  for (int64_t left = wrong_password_ms; left > 0 && !os::end_signal(); left = until - os::now_ms())
    os::pause(-1, static_cast<int>(left));
}

int16_t pw_validate(Form* form) {
  close_help_window();
  char* typed = static_cast<char*>(form->fields[form->curfld].data);
  const int16_t level =
      password_level(typed, static_cast<const sign_on_check*>(form->context)->hashes);
  if (level < 0) {
    explicit_bzero(typed, password_size);
    wrong_password_pause();
    vexit(1);
  }
  form->user = level;
  return 1;
}

int16_t pw_help(Form*) {
  h_win = help_screen(nullptr, "%s",
                      " The low level password lets you access and change unit/fleet data.\r"
                      "     Network data will be visible but can't be changed.\r"
                      " The high level password gives you full access/change capability\r"
                      "     to all data.");
  return h_win;
}
