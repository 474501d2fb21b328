// The main menu: a menu bar with a pull-down under each entry.
#pragma once

#include <cstdint>

// Shows the menu with the given bar entry and pull-down item highlighted (both
// from 0) and returns bar * 100 + item of the chosen entry, both from 1; 0 when
// the user left with ESC, negative when the menu could not be shown.
int16_t main_menu(int bar, int item);
