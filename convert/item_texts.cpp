#include "convert/item_texts.h"

const char single_digit_call_type[3][4] = {"SC", "ED", "LD"};
const char valid_covers[4][5] = {"ZONE", "AREA", "FULL", "NONE"};
