// The Edit menu in the main loop: pages open from it, and only a page that fails
// without ESC gives "Bad return form data entry".
#include <gtest/gtest.h>

#include <memory>

#include "kit/keys.h"
#include "pages/catalogue.h"
#include "shell/radioprog.h"
#include "tests/support/screen.h"
#include "tests/support/sign_on.h"

namespace {

// A screen on which the second page cannot be defined once start-up has counted
// the fields: every key read breaks its field count again.
struct SecondPageBroken : kit::Headless {
  int read_key(int timeout_ms) override {
    form_specs[1].field_count = -1;
    return Headless::read_key(timeout_ms);
  }
};

TEST(EditMenu, EscLeavesAPageQuietlyAndAFailingPageIsReported) {
  test::enter_temp_dir();
  test::write_settings();
  auto screen = std::make_unique<SecondPageBroken>();
  SecondPageBroken& keys = *screen;
  kit::set_backend(std::move(screen));
  set_exit_hook([](int status) { throw test::Exited{status}; });
  test::sign_on(keys);
  keys.key(key::right).key(key::right).key(key::enter);  // Edit, first page
  keys.wait_for("< Unit Identities Page >").key(key::esc).snap();
  // The next pass starts with the ESC forgotten: the failing page is reported.
  keys.key(key::down).key(key::enter);
  keys.wait_for("Problem with vpreload in define_form").key(key::enter);
  keys.wait_for("Bad return form data entry").key(key::enter);
  keys.key(key::esc).key(key::enter);
  int status = -1;
  try {
    run_settings settings;
    radioprog_main(settings);
  } catch (const test::Exited& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(keys.script_done());
  const kit::Grid& menu = keys.snaps().at(0);
  EXPECT_FALSE(kit::screen_has(menu, "Bad return form data entry"));
  EXPECT_FALSE(kit::screen_has(menu, "Unit Identities Page"));
  EXPECT_TRUE(kit::screen_has(menu, " UNIT    - Identity "));
}

}  // namespace
