// The field help window.
#include "rules/help_window.h"

#include "kit/window.h"

int16_t h_win = 0;

void close_help_window() {
  if (h_win > 0) vdelete(h_win, 0);
}
