#include "radio/data_set_menu.h"

#include "kit/colour_file.h"
#include "kit/menu.h"
#include "kit/status.h"
#include "radio/run_view.h"

namespace {

constexpr MenuItem data_set_items[] = {
    {"    Unit  data   only    ", ""}, {"    Fleet data   only    ", ""},
    {"    Unit & Fleet data    ", ""}, {"    Network data only    ", ""},
    {"           All           ", ""}, {"", ""},
};

}  // namespace

int select_radio_data_set() {
  info(0,
       "     Select which radio data set is to be made visible on the screen,\n"
       "     then press ENTER                                   ESC for none ");
  const int chosen = vpumenu(4, 20, "< Radio Data Set Selection >", ATTR_FIELD, ATTR_FIELD_SELECTED,
                             ATTR_BORDER, data_set_items, 0, nullptr);
  conceal_info_win();
  return chosen < 0 ? chosen : DATA_SET_NONE + chosen;
}
