// The main menu.
#include "shell/main_menu.h"

#include "kit/colour_file.h"
#include "kit/menu.h"

namespace {

constexpr MenuItem bar[] = {{" Disk ", ""},    {" Radio ", ""}, {" Edit ", ""}, {" Print ", ""},
                            {" Utility ", ""}, {" Quit ", ""},  {"", ""}};
constexpr MenuItem disk[] = {{" save all ", ""},
                             {" load a network ", ""},
                             {" load fleet & network ", ""},
                             {" load all ", ""},
                             {"", ""}};
constexpr MenuItem radio[] = {{" read radio ", ""}, {" program radio ", ""}, {"", ""}};
constexpr MenuItem edit[] = {{" UNIT    - Identity ", ""},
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
constexpr MenuItem print[] = {
    {" print unit & fleet data ", ""}, {" print network data ", ""}, {"", ""}};
constexpr MenuItem utility[] = {{" DOS shell ", ""}, {"", ""}};
constexpr MenuItem quit[] = {{" return to DOS ", ""}, {"", ""}};

constexpr const MenuItem* lists[] = {bar, disk, radio, edit, print, utility, quit, nullptr};

}  // namespace

int16_t main_menu(int bar_index, int item_index) {
  int code = vpdmenu(1, 1, MENU_DOWN, ATTR_FIELD, ATTR_FIELD_SELECTED, lists, bar_index, nullptr,
                     item_index, nullptr);
  return static_cast<int16_t>(code);
}
