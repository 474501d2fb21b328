// The kit's screen model and the back ends that present it.
//
// The kit composes its windows onto one 25 x 80 grid of code page 437 cells and
// hands the grid to a back end, which shows it and supplies keys. Two back ends
// exist: the terminal (ncursesw, terminal.h) and the headless one used by the tests
// (headless.h). All kit calls work on whichever back end is installed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace kit {

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

struct Cell {
  uint8_t ch = ' ';     // code page 437 character
  uint8_t attr = 0x07;  // PC attribute byte: fg | bg << 4 | blink << 7
  bool operator==(const Cell&) const = default;
};

using Grid = std::array<std::array<Cell, screen_cols>, screen_rows>;

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the grid; the cursor is shown at (row, col) unless row is negative.
  virtual void present(const Grid& grid, int cursor_row, int cursor_col) = 0;
  // The next key in the kit's coding. timeout_ms < 0 waits for one; otherwise
  // returns 0 when none came within the time.
  virtual int read_key(int timeout_ms) = 0;
  virtual void beep() = 0;
  virtual void flush_input() = 0;  // discards keys typed ahead
  // A descriptor that has input while a key waits to be read, for a wait on
  // other input that is to end at a key too; -1 when there is none to watch.
  virtual int key_fd() { return -1; }
  virtual bool colour() const = 0;
  // Passes every key through untranslated (Ctrl-C included) while a child
  // program has the keyboard; false restores the normal mode.
  virtual void raw_keys(bool) {}
  virtual void shutdown() = 0;  // gives the terminal back as it was found
};

// Installs the back end that every kit call uses from now on.
void set_backend(std::unique_ptr<Backend> backend);
Backend& backend();

// The grid as composed from the visible windows, and the cursor position.
const Grid& screen();
// Composes the windows and presents the grid now (reading a key also does it).
void update();

}  // namespace kit
