// The types a table of fields needs to describe a form: field types, display and
// entry flags, and the callbacks. Declarations only, so that tables of fields can
// be built without the form code.
#pragma once

#include <cstdint>

struct Form;
using form_fn = int16_t (*)(Form*);
using key_source = int (*)(Form*);

enum field_type : int16_t {
  FT_INT16 = 1,
  FT_INT32 = 2,
  FT_DOUBLE = 7,
  FT_TEXT = 11,
  FT_YESNO = 14,
};

// Display flags, bit 0 upwards.
enum : uint8_t {
  DF_SKIP = 1 << 0,
  DF_RJUST = 1 << 1,
  DF_MUST = 1 << 2,
  DF_ENTERED = 1 << 3,
  DF_ENTERABLE = 1 << 4,
  DF_ACTIVE = 1 << 5,
  DF_HIDDEN = 1 << 7,  // echo the form's echo character instead of the text
};

// Entry flags, bit 0 upwards.
enum : uint8_t {
  EF_SHOWCUR = 1 << 2,  // show the current value when the form starts
  EF_ALTATTR = 1 << 3,
};

// The six page callbacks, in catalogue order.
struct PageCallbacks {
  form_fn start = nullptr;
  form_fn complete = nullptr;  // 0 keeps the form open on F10
  form_fn accepted1 = nullptr;
  form_fn accepted2 = nullptr;
  form_fn refused = nullptr;
  form_fn abort = nullptr;
};

// The six callbacks of the field under the cursor, in catalogue order.
struct FieldCallbacks {
  form_fn validate = nullptr;
  form_fn accepted = nullptr;
  form_fn rejected = nullptr;
  form_fn invalid_key = nullptr;
  form_fn help = nullptr;
  form_fn esc = nullptr;
};
