// Forms through the headless screen: templates, types, validation, ESC, completion,
// key sources and tall forms.
#include "kit/form.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kit/keys.h"
#include "tests/support/screen.h"

// Named, not anonymous, so that the folder's tests can be compiled as one unit.
namespace form_tests {

using kit::screen;
using kit::screen_at;

struct FormTest : ::testing::Test {
  kit::Headless& keys = test::headless();
  int win = 0;

  void SetUp() override {
    vsetkey(FA_COMPLETE, key::f10);
    vsetkey(FA_CLEAR, key::f3);
    vsetkey(FA_PREV_FIELD, 0);
    vdeattr(1, 3, 1, 3, 2);
    win = vcreat(5, 60, 1, 0);
    vlocate(win, 1, 1);
    visible(win, 1, 1);
  }
};

// One field of a given type and picture: what typing stores and how it shows.
struct TypeCase {
  int type;
  const char* picture;
  int width;
  const char* typed;
  const char* shown_after;  // the field's text on screen after completion
};

union Value {
  int16_t i16;
  int32_t i32;
  double d;
  char text[10];
};

TEST_F(FormTest, TemplatesAndTypesStoreAndShowTheTypedValue) {
  const TypeCase cases[] = {
      {FT_INT16, "999", 0, "123", "123"},
      {FT_INT16, "999", 0, "1a2", "12 "},  // a letter is refused by '9'
      {FT_INT16, "999", 0, "-5", "-5 "},
      {FT_INT16, "/9999", 0, "45", "/45  "},  // the slash cannot be typed over
      {FT_INT16, "/9999/", 0, "7", "/7   /"},
      {FT_INT32, nullptr, 6, "123456", "123456"},
      {FT_DOUBLE, nullptr, 6, "7.25", "7.2500"},
      {FT_DOUBLE, "########", 0, "201.2125", "201.2125"},
      {FT_TEXT, "!!", 0, "sc", "SC"},
      {FT_TEXT, "XXXXX", 0, "a B+.", "a B+."},  // 'X' keeps the case as typed
      {FT_YESNO, "!", 0, "y", "Y"},
      {FT_YESNO, "!", 0, "t", "Y"},
      {FT_YESNO, "!", 0, "1", "Y"},
      {FT_YESNO, "!", 0, "x", "N"},
  };
  for (const TypeCase& c : cases) {
    Value v{};
    Form* f = vpreload(1, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(vdeffld(f, 0, c.type, 1, 0, "Value", 10, c.width, c.picture, &v, 0), 0);
    keys.key(key::f3).type(c.typed).key(key::enter);
    ASSERT_EQ(vread(f, win, 1), 0) << c.typed;
    EXPECT_EQ(screen_at(screen(), 2, 11, static_cast<int>(std::strlen(c.shown_after))),
              c.shown_after)
        << c.typed;
  }
}

// typed_text gives what typing a text into a cleared field gives: the value
// stored is the one the keys store, and a text a key could not type is none.
TEST_F(FormTest, TypedTextIsWhatTheKeysType) {
  const struct {
    int type;
    const char* picture;
    int width;
    const char* text;
    const char* typed;  // null: no value typing gives
  } cases[] = {
      {FT_INT16, "999", 0, "123", "123"},
      {FT_INT16, "999", 0, "  12 ", "12"},  // the blanks around are no part of it
      {FT_INT16, "999", 0, "1a2", nullptr},
      {FT_INT16, "999", 0, "1234", nullptr},  // more than the field's places
      {FT_INT16, "999", 0, "1 2", nullptr},
      {FT_INT16, "/9999/", 0, "7", "7"},
      {FT_DOUBLE, "########", 0, "201.2125", "201.2125"},
      {FT_TEXT, "!!", 0, "sc", "SC"},
      {FT_TEXT, "XXXXX", 0, "a B+.", "a B+."},
      {FT_YESNO, "!", 0, "y", "Y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Value typed_value{}, keyed_value{};
    Form* f = vpreload(1, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(vdeffld(f, 0, c.type, 1, 0, "Value", 10, c.width, c.picture, &typed_value, 0), 0);
    const std::optional<std::string> typed = typed_text(f->fields[0], c.text);
    ASSERT_EQ(typed.has_value(), c.typed != nullptr);
    if (!typed) {
      vfree(f);
      continue;
    }
    EXPECT_EQ(*typed, c.typed);
    ASSERT_TRUE(store_field_text(f->fields[0], *typed));
    f->fields[0].data = &keyed_value;
    keys.key(key::f3).type(c.text).key(key::enter);
    ASSERT_EQ(vread(f, win, 1), 0);
    EXPECT_EQ(std::memcmp(&typed_value, &keyed_value, sizeof(Value)), 0);
  }
}

TEST_F(FormTest, ValuesShowByTypeWhenTheFormStarts) {
  int16_t n = 42, yes = 1;
  double spacing = 12.5;
  char text[5] = "ZONE";
  Form* f = vpreload(4, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "N", 10, 0, "/9999", &n, 0);
  vdeffld(f, 1, FT_YESNO, 1, 0, "Y", 10, 0, "!", &yes, 0);
  vdeffld(f, 2, FT_DOUBLE, 2, 0, "D", 10, 6, nullptr, &spacing, 0);
  vdeffld(f, 3, FT_TEXT, 3, 0, "T", 10, 0, "!!!!", text, 0);
  keys.snap().key(key::esc).key(key::f10);
  ASSERT_EQ(vread(f, win, 1), 0);
  const kit::Grid& g = keys.snaps().at(0);
  EXPECT_EQ(screen_at(g, 1, 11, 5), "/42  ");
  EXPECT_EQ(screen_at(g, 2, 11, 1), "Y");
  EXPECT_EQ(screen_at(g, 3, 11, 6), "12.500");
  EXPECT_EQ(screen_at(g, 4, 11, 4), "ZONE");
}

TEST_F(FormTest, AValueTooWideForItsFieldShowsStars) {
  struct Case {
    int type;
    int width;
    Value value;
    const char* shown;
  };
  Case cases[] = {
      {FT_INT16, 3, {.i16 = 1234}, "***"},    {FT_INT32, 4, {.i32 = -1234}, "****"},
      {FT_DOUBLE, 4, {.d = 12345.5}, "****"},  // whole digits cut would show 1234
      {FT_DOUBLE, 4, {.d = 1234.5}, "1234"},   // only the decimals are cut
      {FT_DOUBLE, 6, {.d = 1e300}, "******"}, {FT_DOUBLE, 6, {.d = 12.5}, "12.500"},
  };
  for (Case& c : cases) {
    Form* f = vpreload(1, 0, nullptr, nullptr, nullptr, nullptr);
    vdeffld(f, 0, c.type, 0, 0, "V", 10, c.width, nullptr, &c.value, 0);
    keys.snap().key(key::enter);
    ASSERT_EQ(vread(f, win, 1), 0);
    EXPECT_EQ(screen_at(keys.snaps().back(), 1, 11, c.width), c.shown) << c.shown;
  }
}

TEST_F(FormTest, PromptsAndValuesShowInTheDataEntryAttributes) {
  tblattr(1, 0x07);
  tblattr(2, 0x0F);
  tblattr(3, 0x70);
  tblattr(4, 0x1E);
  tblattr(5, 0x4F);
  vdeattr(1, 2, 3, 4, 5);  // prompt, selected prompt, field, selected field, fixed field
  int16_t a = 1, b = 2, c = 3;
  Form* f = vpreload(3, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "A", 10, 0, "99", &a, 0);
  vdeffld(f, 1, FT_INT16, 1, 0, "B", 10, 0, "99", &b, 0);
  vdeffld(f, 2, FT_INT16, 2, 0, "C", 10, 0, "99", &c, 0);
  f->fields[2].dflags &= ~DF_ENTERABLE;  // visited, not typed into
  keys.snap().key(key::tab).key(key::tab).snap().key(key::f10);
  ASSERT_EQ(vread(f, win, 1), 0);
  const kit::Grid& start = keys.snaps()[0];
  EXPECT_EQ(kit::attr_at(start, 1, 1), 0x0F);  // A has the cursor
  EXPECT_EQ(kit::attr_at(start, 1, 11), 0x1E);
  EXPECT_EQ(kit::attr_at(start, 2, 1), 0x07);  // B does not
  EXPECT_EQ(kit::attr_at(start, 2, 11), 0x70);
  EXPECT_EQ(kit::attr_at(start, 3, 11), 0x4F);  // C cannot be entered
  const kit::Grid& on_c = keys.snaps()[1];
  EXPECT_EQ(kit::attr_at(on_c, 3, 1), 0x0F);
  EXPECT_EQ(kit::attr_at(on_c, 3, 11), 0x4F);  // with the cursor still the fixed attribute
  EXPECT_EQ(kit::attr_at(on_c, 1, 1), 0x07);
  EXPECT_EQ(kit::attr_at(on_c, 1, 11), 0x70);
}

// Refused as the rules refuse a value: a beep, the field cleared, typed afresh.
TEST_F(FormTest, AValueTooLargeForItsTypeIsRefusedAndCleared) {
  int16_t v = 7;
  Form* f = vpreload(1, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "V", 10, 0, "99999", &v, 0);
  keys.key(key::f3).type("40000").key(key::enter).snap().type("5").key(key::enter);
  ASSERT_EQ(vread(f, win, 1), 0);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(keys.beeps(), 1);
  EXPECT_EQ(screen_at(keys.snaps()[0], 1, 11, 5), "     ");
}

int16_t at_most_ten(Form* f) {
  int16_t v;
  std::memcpy(&v, f->fields[f->curfld].data, 2);
  if (v <= 10) return 1;
  vbeep();
  return 0;
}

TEST_F(FormTest, ARefusedValueIsRestoredAndTheCursorStays) {
  int16_t a = 3, b = 0;
  Form* f = vpreload(2, 0, nullptr, at_most_ten, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "A", 10, 0, "99", &a, 0);
  vdeffld(f, 1, FT_INT16, 1, 0, "B", 10, 0, "99", &b, 0);
  int16_t seen_after_refusal = -1;
  keys.key(key::f3).type("50").key(key::tab).snap().type("x");
  // The 'x' is refused by the template; the field still holds the refused text.
  keys.key(key::f3).type("9").key(key::tab).snap().key(key::f10);
  ASSERT_EQ(vread(f, win, 0), 0);
  seen_after_refusal = a;
  EXPECT_EQ(seen_after_refusal, 9);
  EXPECT_EQ(keys.beeps(), 2);  // the refusal and the invalid 'x'
  // After the refusal the cursor is still in field A (screen row 1), showing "50".
  EXPECT_EQ(screen_at(keys.snaps()[0], 1, 11, 2), "50");
  // After acceptance the cursor moved to B.
  EXPECT_EQ(f->curfld, 1);
  vfree(f);
}

int16_t aborts(Form* f) {
  f->abort_request = true;
  return 1;
}

TEST_F(FormTest, EscWithAnAbortRequestRestoresEveryField) {
  for (int esc : {key::esc, key::ctrl_pgup}) {
    int16_t a = 1, b = 2, c = 3;
    Form* f = vpreload(3, 0, nullptr, nullptr, nullptr, nullptr);
    vdeffld(f, 0, FT_INT16, 0, 0, "A", 10, 0, "99", &a, 0);
    vdeffld(f, 1, FT_INT16, 1, 0, "B", 10, 0, "99", &b, 0);
    vdeffld(f, 2, FT_INT16, 2, 0, "C", 10, 0, "99", &c, 0);
    f->field.esc = aborts;
    keys.key(key::f3).type("11").key(key::tab).key(key::f3).type("22").key(key::tab);
    keys.key(key::f3).type("33").key(esc);
    EXPECT_LT(vread(f, win, 1), 0) << esc;
    EXPECT_EQ(a, 1) << esc;
    EXPECT_EQ(b, 2) << esc;
    EXPECT_EQ(c, 3) << esc;
  }
}

TEST_F(FormTest, EscWithoutCallbackUndoesTheFieldAndMovesOn) {
  int16_t a = 1, b = 2;
  Form* f = vpreload(2, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "A", 10, 0, "99", &a, 0);
  vdeffld(f, 1, FT_INT16, 1, 0, "B", 10, 0, "99", &b, 0);
  keys.key(key::f3).type("11").key(key::esc).key(key::f3).type("22").key(key::f10);
  ASSERT_EQ(vread(f, win, 1), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 22);
}

int completion_calls = 0;
int16_t complete_second_time(Form*) { return ++completion_calls >= 2; }

TEST_F(FormTest, TheCompletionCheckKeepsThePageOpen) {
  int16_t a = 1;
  Form* f = vpreload(2, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "A", 10, 0, "99", &a, 0);
  vdeffld(f, 1, FT_INT16, 1, 0, "B", 10, 0, "99", &a, 0);
  f->page.complete = complete_second_time;
  keys.key(key::f10).key(key::f3).type("5").key(key::ctrl_enter);  // both ask to complete
  ASSERT_EQ(vread(f, win, 1), 0);
  EXPECT_EQ(completion_calls, 2);
  EXPECT_EQ(a, 5);
}

int16_t skip_two(Form* f) {
  f->curfld = static_cast<int16_t>(f->curfld + 2);
  return 1;
}

TEST_F(FormTest, AValidateCallbackCanRedirectTheCursor) {
  int16_t v[4] = {};
  Form* f = vpreload(4, 0, nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < 4; ++i) vdeffld(f, i, FT_INT16, i, 0, "F", 10, 0, "99", &v[i], 0);
  f->field.validate = skip_two;
  keys.key(key::tab).key(key::f3).type("7").key(key::f10);
  ASSERT_EQ(vread(f, win, 1), 0);
  EXPECT_EQ(v[3], 7);
  EXPECT_EQ(v[1], 0);
}

// A key source that types "42" into the field, then hands back to the keyboard.
int scripted_step = 0;
int types_42(Form* f) {
  static const int seq[] = {key::f3, '4', '2', key::down};
  int k = seq[scripted_step++];
  if (scripted_step == 4) f->keys = vgetkey;
  return k;
}

TEST_F(FormTest, AReplacedKeySourceTypesIntoTheField) {
  int16_t a = 9, b = 0;
  Form* f = vpreload(2, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "A", 10, 0, "99", &a, 0);
  vdeffld(f, 1, FT_INT16, 1, 0, "B", 10, 0, "99", &b, 0);
  f->keys = types_42;
  keys.key(key::f3).type("1").key(key::f10);  // typed into B, where the cursor went
  ASSERT_EQ(vread(f, win, 1), 0);
  EXPECT_EQ(a, 42);
  EXPECT_EQ(b, 1);
}

TEST_F(FormTest, PgDnAndPgUpScrollATallForm) {
  int tall = vcreat(30, 78, 1, 0);
  vwind(tall, 18, 78, 0, 0);
  vlocate(tall, 1, 1);
  visible(tall, 1, 1);
  int16_t top = 1, bottom = 2;
  Form* f = vpreload(2, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 1, 0, "Top", 10, 0, "99", &top, 0);
  vdeffld(f, 1, FT_INT16, 25, 0, "Bottom", 10, 0, "99", &bottom, 0);
  keys.key(key::f3).type("55").key(key::pgdn).snap().key(key::f3).type("66").key(key::pgup).snap();
  keys.key(key::f10);
  ASSERT_EQ(vread(f, tall, 1), 0);
  // PgDn undid the edit of Top and showed rows 12 to 29 with the cursor on Bottom.
  EXPECT_EQ(top, 1);
  EXPECT_EQ(screen_at(keys.snaps()[0], 1 + 25 - 12, 1, 6), "Bottom");
  // PgUp undid Bottom's edit and went back to the top.
  EXPECT_EQ(bottom, 2);
  EXPECT_EQ(screen_at(keys.snaps()[1], 2, 1, 3), "Top");
}

TEST_F(FormTest, HiddenInputEchoesTheEchoCharacter) {
  char pw[10] = "";
  Form* f = vpreload(1, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_TEXT, 0, 0, "Password:", 10, 0, "!!!!!!!!", pw, 0);
  f->fields[0].dflags |= DF_HIDDEN;
  f->echo = '*';
  keys.type("te ch").snap().key(key::enter);
  ASSERT_EQ(vread(f, win, 1), 0);
  EXPECT_STREQ(pw, "TE CH");
  EXPECT_EQ(screen_at(keys.snaps()[0], 1, 11, 8), "*****   ");  // a typed blank too
}

TEST_F(FormTest, OnlyActiveFieldsAreVisitedAndBlankFieldsOpenEmpty) {
  int16_t shown = 5, blank = 0, edited = 0;
  Form* f = vpreload(3, 1, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "Shown", 10, 0, "99", &shown, 0);
  vdeffld(f, 1, FT_INT16, 1, 0, "Blank", 10, 0, "99", &blank, 0);
  vdeffld(f, 2, FT_INT16, 2, 0, "Edit", 10, 0, "99", &edited, 0);
  vdefatsa(f, 0, 3, 0, 1, "fixed text");
  f->fields[0].dflags = 0;             // display only
  f->fields[1].eflags &= ~EF_SHOWCUR;  // opens blank
  keys.snap().key(key::tab).key(key::tab).key(key::f3).type("8").key(key::f10);
  ASSERT_EQ(vread(f, win, 1), 0);
  const kit::Grid& g = keys.snaps()[0];
  EXPECT_EQ(screen_at(g, 1, 11, 2), "5 ");
  EXPECT_EQ(screen_at(g, 2, 11, 2), "  ");
  EXPECT_EQ(screen_at(g, 4, 1, 10), "fixed text");
  // Tab from Blank went to Edit, Tab from Edit wrapped to Blank: "8" landed in Blank.
  EXPECT_EQ(blank, 8);
  EXPECT_EQ(edited, 0);
}

TEST_F(FormTest, UpMovesBackOnlyWhenTheKeyTableSaysSo) {
  int16_t a = 0, b = 0;
  for (int prev_key : {0, static_cast<int>(key::up)}) {
    vsetkey(FA_PREV_FIELD, prev_key);
    a = b = 0;
    Form* f = vpreload(2, 0, nullptr, nullptr, nullptr, nullptr);
    vdeffld(f, 0, FT_INT16, 0, 0, "A", 10, 0, "99", &a, 0);
    vdeffld(f, 1, FT_INT16, 1, 0, "B", 10, 0, "99", &b, 0);
    keys.key(key::tab).key(key::up).key(key::f3).type("4").key(key::f10);
    ASSERT_EQ(vread(f, win, 1), 0);
    EXPECT_EQ(prev_key ? a : b, 4) << prev_key;
  }
}

TEST_F(FormTest, ReadOnlyFieldsTakeNoInput) {
  int16_t a = 5;
  Form* f = vpreload(1, 0, nullptr, nullptr, nullptr, nullptr);
  vdeffld(f, 0, FT_INT16, 0, 0, "A", 10, 0, "99", &a, 0);
  f->fields[0].dflags &= ~DF_ENTERABLE;
  f->field.invalid_key = nullptr;
  keys.key(key::f3).type("9").key(key::enter);
  ASSERT_EQ(vread(f, win, 1), 0);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(keys.beeps(), 0);
}

}  // namespace form_tests
