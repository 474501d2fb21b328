// The Edit menu in the main loop: a page opens from it and ESC leaves it without
// a message.
#include <gtest/gtest.h>

#include <memory>

#include "kit/keys.h"
#include "shell/radioprog.h"
#include "tests/support/screen.h"
#include "tests/support/sign_on.h"

namespace {

TEST(EditMenu, EscLeavesAPageQuietly) {
  test::enter_temp_dir();
  test::write_settings();
  auto screen = std::make_unique<kit::Headless>();
  kit::Headless& keys = *screen;
  kit::set_backend(std::move(screen));
  set_exit_hook([](int status) { throw test::Exited{status}; });
  test::sign_on(keys);
  keys.key(key::right).key(key::right).key(key::enter);  // Edit, first page
  keys.wait_for("< Unit Identities Page >").key(key::esc).snap();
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
