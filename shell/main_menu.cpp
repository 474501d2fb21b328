// The main menu.
#include "shell/main_menu.h"

#include "kit/colour_file.h"
#include "kit/menu.h"

namespace {

constexpr MenuItem menu_bar[] = {{" Disk ", ""},  {" Radio ", ""},   {" Edit ", ""},
                                 {" Print ", ""}, {" Utility ", ""}, {" Quit ", ""},
                                 {"", ""}};
constexpr MenuItem disk_menu[] = {{" save all ", ""},
                                  {" load a network ", ""},
                                  {" load fleet & network ", ""},
                                  {" load all ", ""},
                                  {"", ""}};
constexpr MenuItem radio_menu[] = {{" read radio ", ""}, {" program radio ", ""}, {"", ""}};
constexpr MenuItem edit_menu[] = {{" UNIT    - Identity ", ""},
                                  {"         - Single digit Calls", ""},
                                  {"         - Acquisition Authorisation", ""},
                                  {" FLEET   - Identity", ""},
                                  {" NETWORK - Identity", ""},
                                  {"         - Comprehensive Hunt Channels", ""},
                                  {"         - Normal Hunt Channels", ""},
                                  {"         - Timeouts", ""},
                                  {"         - Error parameters", ""},
                                  {"         - Channel Frequencies", ""},
                                  {"", ""}};
constexpr MenuItem print_menu[] = {
    {" print unit & fleet data ", ""}, {" print network data ", ""}, {"", ""}};
constexpr MenuItem utility_menu[] = {{" DOS shell ", ""}, {"", ""}};
constexpr MenuItem quit_menu[] = {{" return to DOS ", ""}, {"", ""}};

constexpr const MenuItem* lists[] = {menu_bar,   disk_menu,    radio_menu, edit_menu,
                                     print_menu, utility_menu, quit_menu,  nullptr};

}  // namespace

int16_t main_menu(int bar_index, int item_index) {
  int code = vpdmenu(1, 1, MENU_DOWN, ATTR_FIELD, ATTR_FIELD_SELECTED, lists, bar_index, nullptr,
                     item_index, nullptr);
  return static_cast<int16_t>(code);
}
