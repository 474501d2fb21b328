// Menus: the menu bar with pull-downs, and the framed pop-up pick list.
#pragma once

#include "kit/form.h"

struct MenuItem {
  const char* label;  // an empty label ends a list
  const char* description;
};

enum { MENU_DOWN = 1 };

// The menu bar at (row, col) with a pull-down under each entry. lists[0] is the
// bar, lists[1..] the pull-downs in bar order. Returns (bar + 1) * 100 + item + 1
// for the item chosen with Enter, 0 for ESC, negative when it cannot be shown.
int vpdmenu(int row, int col, int direction, int attr, int highlight, const MenuItem* const* lists,
            int bar, const char* match, int item, key_source keys);

// A framed pick list with its interior at (row, col). Returns the item chosen with
// Enter, counting from 1, 0 for ESC, negative when it cannot be shown.
int vpumenu(int row, int col, const char* title, int attr, int highlight, int frame_attr,
            const MenuItem* items, int start, key_source keys);
