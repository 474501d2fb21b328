// The menu that asks which data set of a radio read the screen takes over.
#pragma once

// Shows the data-set menu: DATA_SET_UNIT to DATA_SET_ALL for its five entries,
// DATA_SET_NONE for ESC, any other value when the menu could not be shown.
int select_radio_data_set();
