#include "rules/page_instructions.h"

const char instr[] =
    "        F1 Help,          F3 clear field,         F10 entry complete\r"
    "        ENTER data,    "
    "\x12"
    "   page,   "
    "\x19"
    "  cursor,           ESC to abort";

int16_t cancel_fct(Form* form) {
  form->abort_request = true;
  return 1;
}
