// The radio operation frame through the headless screen, against radiosim.
#include "radio/frame.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kit/keys.h"
#include "kit/status.h"
#include "link/message_log.h"
#include "link/protocol.h"
#include "link/serial.h"
#include "tests/support/fake_clock.h"
#include "tests/support/radiosim.h"
#include "tests/support/screen.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace frame_tests {

using kit::screen_has;

// A radio of a type the program does not know: a programming run ends at once,
// which leaves the frame's own steps to be seen.
const std::string memory = R"({"software_version": 91, "radio_type": 99, "items": {}})";
const char unknown_type[] = "Couldn't determine radio type";
const char port_prompt[] = "Select the communication port used for the radio PC link, then ENTER";
const char terminated[] = "Terminated communication with radio due to problem/error";

// Keeps every status line the screen showed, as the two rows' text.
struct StatusWatch : kit::Headless {
  std::vector<std::string> shown;
  void present(const kit::Grid& grid, int row, int col) override {
    Headless::present(grid, row, col);
    std::string lines = kit::screen_line(grid, 22) + "\n" + kit::screen_line(grid, 23);
    if (shown.empty() || shown.back() != lines) shown.push_back(lines);
  }
};

struct Frame : ::testing::Test {
  radio_link link;  // as at the start of a program run: no port chosen
  void SetUp() override { test::enter_temp_dir(); }
  static void screen() {
    vcreat(1, 1, 1, 0);
    setup_windows();
  }
  // The screen on a back end that keeps every status line shown.
  static StatusWatch& watched_screen() {
    auto watch = std::make_unique<StatusWatch>();
    StatusWatch& keys = *watch;
    kit::set_backend(std::move(watch));
    set_exit_hook([](int status) { throw test::Exited{status}; });
    screen();
    return keys;
  }
  DataSet data_set;
};

const char connect[] = "Please connect the radio to the PC now, timeout is pending";

// The dots of the login's attempts, columns 10 to 21 of the second line of the
// last status line that showed the connect message (the frame's own column
// first); empty when none did.
std::string login_dots(const StatusWatch& keys) {
  const auto last = std::find_if(keys.shown.rbegin(), keys.shown.rend(), [](const std::string& s) {
    return s.find(connect) != std::string::npos;
  });
  if (last == keys.shown.rend()) return "";
  return last->substr(last->find('\n') + 1).substr(1 + 9, 12);
}

TEST_F(Frame, ThePortIsAskedOncePerRunAndEscAsksAgain) {
  test::Radiosim sim(memory);
  link.devices[0] = sim.device();
  kit::Headless& keys = test::headless();
  screen();
  // The menu twice, then COM1; each run ends at the radio type (the second with
  // no menu first). The login looks at the keys, so each key waits for its message.
  keys.snap().key(key::esc).snap().key(key::enter);
  keys.wait_for(unknown_type).key(key::enter).snap().key(key::enter);
  keys.wait_for(unknown_type).key(key::enter).snap().key(key::enter);
  ASSERT_TRUE(link.logs.open(LOG_RX_CONV));  // a log left open is closed at the end

  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);
  EXPECT_EQ(link.logs.log(LOG_RX_CONV), nullptr);
  EXPECT_TRUE(test::port_released(sim.device()));
  EXPECT_EQ(radio_handler(link, 202, 1, data_set), 1);

  const auto& snaps = keys.snaps();
  ASSERT_EQ(snaps.size(), 4u);
  for (int i : {0, 1}) {
    EXPECT_TRUE(screen_has(snaps[i], "<Port selection>")) << kit::screen_text(snaps[i]);
    EXPECT_TRUE(screen_has(snaps[i], "   COM PORT #1   "));
    EXPECT_TRUE(screen_has(snaps[i], "   COM PORT #2   "));
    EXPECT_TRUE(screen_has(snaps[i], port_prompt));
  }
  for (int i : {2, 3}) {
    // Logged in, read the version, and the run ended at the radio type.
    EXPECT_TRUE(screen_has(snaps[i], terminated)) << kit::screen_text(snaps[i]);
    EXPECT_FALSE(screen_has(snaps[i], "<Port selection>"));
  }
  EXPECT_EQ(link.port, 1);
  EXPECT_EQ(link.session.software().version, 1);
  EXPECT_EQ(sim.log(), "9 -> >\n94d -> 91>\n93d -> 99>\n9 -> >\n94d -> 91>\n93d -> 99>\n");
  EXPECT_TRUE(test::port_released(sim.device()));
}

TEST_F(Frame, TheSecondEntryIsCom2) {
  test::Radiosim sim(memory);
  link.devices[0] = "/dev/no-such-radio-port";
  link.devices[1] = sim.device();
  kit::Headless& keys = test::headless();
  screen();
  keys.key(key::down).key(key::enter).wait_for(unknown_type).key(key::enter).snap().key(key::enter);
  EXPECT_EQ(radio_handler(link, 202, 0, data_set), 1);
  EXPECT_EQ(link.port, 2);
  EXPECT_TRUE(screen_has(keys.snaps()[0], terminated));
}

TEST_F(Frame, APortThatCannotBeOpenedIsNamedWithItsReason) {
  link.devices[0] = "/dev/no-such-radio-port";
  kit::Headless& keys = test::headless();
  screen();
  keys.key(key::enter).snap().key(key::enter).snap().key(key::enter);
  EXPECT_EQ(radio_handler(link, 201, 0, data_set), 0);
  const auto& snaps = keys.snaps();
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_TRUE(screen_has(snaps[0], "Communication port initialisation error, reset PC"));
  EXPECT_TRUE(screen_has(snaps[0], "/dev/no-such-radio-port: no such device"));
  EXPECT_TRUE(screen_has(snaps[1], "Unsuccessful login, try again"));
  EXPECT_FALSE(screen_has(snaps[1], terminated));
}

TEST_F(Frame, ASilentRadioGetsTheConnectMessageTenDotsAndNoLogin) {
  test::FakeClock clock;
  test::Radiosim sim(memory, {"--silent-after", "0"});
  link.devices[0] = sim.device();
  StatusWatch& keys = watched_screen();
  // COM1; the login looks for ESC between its attempts, so the key that answers
  // its failure is pressed once that is shown.
  keys.key(key::enter).wait_for("Unsuccessful login, try again").snap().key(key::enter);
  EXPECT_EQ(radio_handler(link, 201, 0, data_set), 0);
  EXPECT_TRUE(screen_has(keys.snaps()[0], "Unsuccessful login, try again"));
  // The status line the login left: the connect message over the ten dots, which
  // stand at columns 10 to 19 of its second line.
  EXPECT_EQ(login_dots(keys), " .......... ");
  EXPECT_TRUE(test::port_released(sim.device()));
}

// ESC typed once the connect message shows ends the login before another attempt,
// instead of after ten minutes of attempts.
TEST_F(Frame, EscAfterTheConnectMessageEndsTheLoginBeforeTheNextAttempt) {
  test::FakeClock clock;
  test::Radiosim sim(memory, {"--silent-after", "0"});
  link.devices[0] = sim.device();
  StatusWatch& keys = watched_screen();
  keys.key(key::enter);  // COM1
  keys.wait_for(connect).typed_ahead(key::esc);
  keys.wait_for("Radio operation cancelled").key(key::enter);
  EXPECT_EQ(radio_handler(link, 201, 0, data_set), 0);
  EXPECT_TRUE(keys.script_done());
  for (const std::string& shown : keys.shown)
    EXPECT_EQ(shown.find("Unsuccessful login"), std::string::npos) << shown;
  EXPECT_EQ(login_dots(keys), " .          ");  // one attempt
  EXPECT_TRUE(test::port_released(sim.device()));
}

// A screen on which ESC is pressed once the login waits for the radio: the first
// time the wait asks which descriptor tells of a key, after it has looked for one.
struct EscDuringTheWait : StatusWatch {
  int pipe_fds[2] = {-1, -1};
  EscDuringTheWait() {
    if (pipe(pipe_fds) != 0) std::abort();
  }
  ~EscDuringTheWait() override {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
  }
  int key_fd() override {
    if (!pressed && write(pipe_fds[1], "\x1b", 1) == 1) pressed = true;
    return pipe_fds[0];
  }
  int read_key(int timeout_ms) override {
    char byte = 0;
    if (pressed && !taken && read(pipe_fds[0], &byte, 1) == 1) {
      taken = true;
      return key::esc;
    }
    return StatusWatch::read_key(timeout_ms);
  }
  bool pressed = false, taken = false;
};

// ESC while an attempt of the login waits on a silent radio ends the login at
// once: no command is in flight, so the minute of the attempt is not waited out.
TEST_F(Frame, EscWhileTheLoginWaitsEndsItAtOnce) {
  test::FakeClock clock;
  test::Radiosim sim(memory, {"--silent-after", "0"});
  link.devices[0] = sim.device();
  auto screen_with_esc = std::make_unique<EscDuringTheWait>();
  EscDuringTheWait& keys = *screen_with_esc;
  kit::set_backend(std::move(screen_with_esc));
  set_exit_hook([](int status) { throw test::Exited{status}; });
  screen();
  keys.key(key::enter);  // COM1
  keys.wait_for("Radio operation cancelled").key(key::enter);
  EXPECT_EQ(radio_handler(link, 201, 0, data_set), 0);
  EXPECT_TRUE(keys.script_done());
  EXPECT_TRUE(keys.taken);
  EXPECT_LT(test::FakeClock::now, 1000);  // not the attempt's minute
  EXPECT_EQ(login_dots(keys), "");        // nor the connect message of a failed attempt
  EXPECT_TRUE(test::port_released(sim.device()));
}

}  // namespace frame_tests
