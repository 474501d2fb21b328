// Key codes of the kit. A plain key gives its character code (code page 437); an
// extended key gives 256 times its code, so every extended key is 0x8000 or above.
#pragma once

namespace key {

constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int ctrl_enter = 10;  // Ctrl-Enter gives a line feed, as on the PC
constexpr int enter = 13;
constexpr int esc = 27;

constexpr int f(int n) { return 0x8000 + (n - 1) * 0x100; }        // F1 .. F10
constexpr int shift_f(int n) { return 0x9000 + (n - 1) * 0x100; }  // Shift-F1 .. Shift-F8

constexpr int f1 = f(1);
constexpr int f3 = f(3);
constexpr int f10 = f(10);

constexpr int left = 0x8B00;
constexpr int up = 0x8D00;
constexpr int down = 0x8E00;
constexpr int shift_tab = 0x8F00;
constexpr int pgup = 0x9A00;
constexpr int right = 0x9B00;
constexpr int pgdn = 0x9C00;
constexpr int home = 0x9D00;
constexpr int end = 0x9E00;
constexpr int ins = 0x9F00;
constexpr int del = 0xA000;
constexpr int ctrl_pgup = 0xA100;
constexpr int ctrl_pgdn = 0xA200;

// The character of a plain key, or -1 for an extended key.
constexpr int char_of(int k) { return (k >= 0 && k < 256) ? k : -1; }

}  // namespace key
