// Data-entry forms: definition, drawing, editing and the field-to-field flow.
#include "kit/form.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/keys.h"
#include "kit/window.h"

namespace {

struct DataEntryAttrs {
  int prompt = 0, prompt_selected = 3, field = 0, field_selected = 3, fixed_field = 0;
} de_attr;

int key_table[FA_COUNT] = {0, 0, key::up};

int16_t beep_on_invalid_key(Form*) {
  vbeep();
  return 1;
}

bool is_input_position(char t) { return t == '9' || t == '!' || t == '#' || t == 'X'; }

bool accepts(char t, int c) {
  switch (t) {
    case '9': return std::isdigit(c) || c == '-' || c == '+';
    case '#': return std::isdigit(c) || c == ' ' || c == '-' || c == '+' || c == '.';
    case '!':
    case 'X': return c >= 32 && c != 127;
    default: return false;
  }
}

// The character that typing c at a position of template t stores (a '!'
// position turns a letter to upper case), or -1 when the position refuses it.
int typed_char(char t, int c) {
  if (!accepts(t, c)) return -1;
  return t == '!' ? std::toupper(c) : c;
}

// The input positions of a field, as indices into its picture.
std::vector<int> input_positions(const FormField& f) {
  std::vector<int> pos;
  for (int i = 0; i < static_cast<int>(f.picture.size()); ++i)
    if (is_input_position(f.picture[i])) pos.push_back(i);
  return pos;
}

int capacity(const FormField& f) { return static_cast<int>(input_positions(f).size()); }


using Bytes = std::vector<uint8_t>;

Bytes value_bytes(const FormField& f) {
  Bytes b(value_size(f));
  std::memcpy(b.data(), f.data, b.size());
  return b;
}

void set_value_bytes(const FormField& f, const Bytes& b) {
  std::memcpy(f.data, b.data(), b.size());
}

// The edit text for a field's current value; a value too wide for the field shows
// as stars unless whole is set.
std::string format_value(const FormField& f, bool whole = false) {
  int cap = capacity(f);
  std::string s;
  int16_t i16;
  int32_t i32;
  double d;
  switch (f.type) {
    case FT_INT16:
      std::memcpy(&i16, f.data, 2);
      s = std::to_string(i16);
      break;
    case FT_INT32:
      std::memcpy(&i32, f.data, 4);
      s = std::to_string(i32);
      break;
    case FT_DOUBLE: {
      std::memcpy(&d, f.data, 8);
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.6f", d);
      s = buf;
      // The decimals are cut to the width; whole digits that do not fit make the
      // value too wide, like an integer's.
      if (s.find('.') <= static_cast<size_t>(cap)) s.resize(std::min<size_t>(s.size(), cap));
      break;
    }
    case FT_TEXT:
      s.assign(static_cast<const char*>(f.data), strnlen(static_cast<const char*>(f.data), cap));
      break;
    case FT_YESNO:
      std::memcpy(&i16, f.data, 2);
      s = i16 ? "Y" : "N";
      break;
  }
  if (static_cast<int>(s.size()) > cap && !whole) s = std::string(static_cast<size_t>(cap), '*');
  if ((f.dflags & DF_RJUST) && static_cast<int>(s.size()) < cap)
    s.insert(0, static_cast<size_t>(cap) - s.size(), ' ');
  return s;
}

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

size_t value_size(const FormField& f) {
  switch (f.type) {
    case FT_INT32: return 4;
    case FT_DOUBLE: return 8;
    case FT_TEXT: return static_cast<size_t>(capacity(f)) + 1;
    default: return 2;
  }
}

bool store_field_text(const FormField& f, const std::string& text) {
  std::string t = trimmed(text);
  switch (f.type) {
    case FT_INT16:
    case FT_INT32: {
      long v = 0;
      if (!t.empty()) {
        char* end;
        errno = 0;
        v = std::strtol(t.c_str(), &end, 10);
        if (*end || errno) return false;
      }
      if (f.type == FT_INT16) {
        if (v < INT16_MIN || v > INT16_MAX) return false;
        int16_t x = static_cast<int16_t>(v);
        std::memcpy(f.data, &x, 2);
      } else {
        if (v < INT32_MIN || v > INT32_MAX) return false;
        int32_t x = static_cast<int32_t>(v);
        std::memcpy(f.data, &x, 4);
      }
      return true;
    }
    case FT_DOUBLE: {
      double v = 0.0;
      if (!t.empty()) {
        char* end;
        v = std::strtod(t.c_str(), &end);
        if (*end || !std::isfinite(v)) return false;
      }
      std::memcpy(f.data, &v, 8);
      return true;
    }
    case FT_TEXT: {
      std::string s = text.substr(0, text.find_last_not_of(' ') + 1);
      if (static_cast<int>(s.size()) > capacity(f)) return false;
      std::memcpy(f.data, s.c_str(), s.size() + 1);
      return true;
    }
    case FT_YESNO: {
      int16_t v = !t.empty() && std::strchr("YyTt1", t[0]) ? 1 : 0;
      std::memcpy(f.data, &v, 2);
      return true;
    }
  }
  return false;
}

std::optional<std::string> typed_text(const FormField& f, const std::string& text) {
  const std::string value = trimmed(text);
  const std::vector<int> positions = input_positions(f);
  if (value.size() > positions.size()) return std::nullopt;
  std::string typed;
  for (std::size_t k = 0; k < value.size(); ++k) {
    const int c = typed_char(f.picture[static_cast<std::size_t>(positions[k])],
                             static_cast<unsigned char>(value[k]));
    if (c < 0) return std::nullopt;
    typed += static_cast<char>(c);
  }
  return typed;
}

std::string opening_text(const FormField& f, bool whole) {
  return (f.eflags & EF_SHOWCUR) ? format_value(f, whole) : std::string();
}

namespace {

// One run of vread.
class Run {
 public:
  Run(Form* f, int w) : form_(f), win_(w) {}
  int go();

 private:
  FormField& fld() { return form_->fields[cur_]; }
  bool active(int i) const { return form_->fields[i].dflags & DF_ACTIVE; }
  bool enterable() { return fld().dflags & DF_ENTERABLE; }
  int count() const { return static_cast<int>(form_->fields.size()); }
  int next_active(int from, int step) const;
  int active_count() const;

  void draw_all();
  void draw_field(int i, bool selected);
  void place_cursor();
  void enter(int i);
  bool leave();
  void refresh_changed();
  void undo_edit();
  void move(int step);
  bool complete();
  void page(int direction);
  void edit(int k);

  Form* form_;
  int win_;
  int cur_ = 0;
  int pos_ = 0;
  bool insert_ = false;
  std::string entry_text_;
  Bytes entry_value_;
  std::vector<Bytes> saved_;  // every field's value when the form started
  std::vector<Bytes> shown_;  // every field's value as last drawn
};

int Run::next_active(int from, int step) const {
  int n = count();
  for (int k = 1; k <= n; ++k) {
    int i = ((from + step * k) % n + n) % n;
    if (active(i)) return i;
  }
  return -1;
}

int Run::active_count() const {
  int n = 0;
  for (int i = 0; i < count(); ++i) n += active(i);
  return n;
}

void Run::draw_field(int i, bool selected) {
  const FormField& f = form_->fields[i];
  if (!f.prompt.empty())
    vratputs(win_, f.row, f.prompt_col, selected ? de_attr.prompt_selected : de_attr.prompt,
             f.prompt.c_str());
  int attr = !(f.dflags & DF_ENTERABLE) ? de_attr.fixed_field
             : selected                 ? de_attr.field_selected
                                        : de_attr.field;
  std::string shown = f.picture;
  size_t k = 0;
  for (char& c : shown)
    if (is_input_position(c)) {
      bool typed = k < f.text.size();
      c = !typed ? ' ' : (f.dflags & DF_HIDDEN) ? form_->echo : f.text[k];
      ++k;
    }
  vratputs(win_, f.row, f.field_col, attr, shown.c_str());
}

void Run::draw_all() {
  for (const FixedText& t : form_->texts) vratputs(win_, t.row, t.col, t.attr, t.text.c_str());
  for (int i = 0; i < count(); ++i) draw_field(i, false);
}

void Run::place_cursor() {
  const FormField& f = fld();
  std::vector<int> pos = input_positions(f);
  int col = f.field_col;
  if (!pos.empty()) col += pos[std::min(pos_, static_cast<int>(pos.size()) - 1)];
  vcursor(win_, f.row, col);
}

void Run::enter(int i) {
  cur_ = i;
  form_->curfld = static_cast<int16_t>(i);
  if (form_->field_entry) form_->field_entry(form_);
  entry_text_ = fld().text;
  entry_value_ = value_bytes(fld());
  pos_ = 0;
  int top = vviewtop(win_), rows = vviewrows(win_);
  if (fld().row < top) vscroll(win_, fld().row);
  if (fld().row >= top + rows) vscroll(win_, fld().row - rows + 1);
  draw_field(cur_, true);
  place_cursor();
}

// Redraws the fields whose values a callback changed.
void Run::refresh_changed() {
  for (int i = 0; i < count(); ++i) {
    Bytes now = value_bytes(form_->fields[i]);
    if (now == shown_[i]) continue;
    shown_[i] = now;
    if (i != cur_ || fld().text == entry_text_) {
      form_->fields[i].text = format_value(form_->fields[i]);
      draw_field(i, i == cur_);
    }
  }
}

// Converts and validates the field being left; false keeps the cursor in it.
bool Run::leave() {
  FormField& f = fld();
  if (!(f.dflags & DF_ENTERABLE)) return true;
  Bytes before = value_bytes(f);
  bool edited = f.text != entry_text_;
  if (edited && !store_field_text(f, f.text)) {
    // No value of the field's type (too large, say): refused as the rules refuse
    // a value, with a beep and the field cleared to be typed afresh.
    vbeep();
    f.text.clear();
    pos_ = 0;
    draw_field(cur_, true);
    place_cursor();
    return false;
  }
  if (form_->field.validate && !form_->field.validate(form_)) {
    set_value_bytes(f, before);
    refresh_changed();
    return false;
  }
  f.dflags |= DF_ENTERED;
  if (edited) {
    f.text = format_value(f);
    shown_[cur_] = value_bytes(f);
  }
  refresh_changed();
  return true;
}

void Run::undo_edit() {
  fld().text = entry_text_;
  set_value_bytes(fld(), entry_value_);
  pos_ = 0;
}

void Run::move(int step) {
  int from = form_->curfld;
  if (from < 0 || from >= count()) from = cur_;
  draw_field(cur_, false);
  int next = next_active(from, step);
  enter(next < 0 ? cur_ : next);
}

bool Run::complete() {
  if (!leave()) return false;
  if (form_->page.complete) {
    int16_t ok = form_->page.complete(form_);
    refresh_changed();
    if (!ok) {
      if (form_->curfld != cur_ && form_->curfld >= 0 && form_->curfld < count() &&
          active(form_->curfld)) {
        draw_field(cur_, false);
        enter(form_->curfld);
      }
      return false;
    }
  }
  return true;
}

void Run::page(int direction) {
  int rows = vviewrows(win_), total = vcontentrows(win_), top = vviewtop(win_);
  if (total <= rows) {
    if (form_->field.invalid_key) form_->field.invalid_key(form_);
    return;
  }
  undo_edit();
  draw_field(cur_, false);
  vscroll(win_, top + direction * rows);
  top = vviewtop(win_);
  int target = cur_;
  for (int i = 0; i < count(); ++i)
    if (active(i) && form_->fields[i].row >= top && form_->fields[i].row < top + rows) {
      target = i;
      break;
    }
  enter(target);
}

void Run::edit(int k) {
  FormField& f = fld();
  int cap = capacity(f);
  std::string& t = f.text;
  int c = key::char_of(k);
  if (k == key::left) {
    pos_ = std::max(0, pos_ - 1);
  } else if (k == key::right) {
    pos_ = std::max(0, std::min({pos_ + 1, cap - 1, static_cast<int>(t.size())}));
  } else if (k == key::home) {
    pos_ = 0;
  } else if (k == key::end) {
    pos_ = std::max(0, std::min(static_cast<int>(t.size()), cap - 1));
  } else if (k == key::ins) {
    insert_ = !insert_;
  } else if (k == key::backspace && enterable()) {
    if (pos_ > 0 && pos_ <= static_cast<int>(t.size())) t.erase(static_cast<size_t>(--pos_), 1);
  } else if (k == key::del && enterable()) {
    if (pos_ < static_cast<int>(t.size())) t.erase(static_cast<size_t>(pos_), 1);
  } else if (c >= 32 && enterable() && pos_ < cap &&
             typed_char(f.picture[input_positions(f)[pos_]], c) >= 0 &&
             !(insert_ && static_cast<int>(t.size()) >= cap)) {
    c = typed_char(f.picture[input_positions(f)[pos_]], c);
    if (static_cast<int>(t.size()) < pos_) t.resize(static_cast<size_t>(pos_), ' ');
    if (insert_ || pos_ == static_cast<int>(t.size()))
      t.insert(static_cast<size_t>(pos_), 1, static_cast<char>(c));
    else
      t[pos_] = static_cast<char>(c);
    ++pos_;
  } else {
    if (form_->field.invalid_key) form_->field.invalid_key(form_);
    return;
  }
  draw_field(cur_, true);
  place_cursor();
}

int Run::go() {
  for (FormField& f : form_->fields) {
    if (!(f.dflags & DF_ACTIVE)) f.dflags |= DF_SKIP;
    f.text = opening_text(f);
    saved_.push_back(value_bytes(f));
  }
  shown_ = saved_;
  form_->abort_request = false;
  draw_all();
  int first = next_active(-1, 1);
  if (first < 0) return 0;
  vshowcursor(win_, 1);
  enter(first);
  bool single = active_count() == 1;
  for (;;) {
    if (!form_->keys) form_->keys = vgetkey;
    int k = form_->keys(form_);
    if (k == 0) continue;
    if (k == key_table[FA_COMPLETE] || k == key::ctrl_enter || (k == key::enter && single)) {
      if (complete()) break;
    } else if (k == key_table[FA_CLEAR]) {
      if (enterable()) {
        fld().text.clear();
        pos_ = 0;
        draw_field(cur_, true);
        place_cursor();
      }
    } else if (k == key_table[FA_PREV_FIELD] || k == key::shift_tab) {
      if (leave()) move(-1);
    } else if (k == key::tab || k == key::down || k == key::enter) {
      if (leave()) move(1);
    } else if (k == key::up) {
      // Up has no role unless the key table gives it one.
    } else if (k == key::esc || k == key::ctrl_pgup) {
      undo_edit();
      draw_field(cur_, true);
      if (form_->field.esc) form_->field.esc(form_);
      if (form_->abort_request) {
        for (int i = 0; i < count(); ++i) set_value_bytes(form_->fields[i], saved_[i]);
        vshowcursor(win_, 0);
        return -1;
      }
      form_->curfld = static_cast<int16_t>(cur_);
      move(1);
    } else if (k == key::f1) {
      if (form_->field.help) form_->field.help(form_);
    } else if (k == key::pgup || k == key::pgdn) {
      page(k == key::pgup ? -1 : 1);
    } else {
      edit(k);
    }
  }
  draw_field(cur_, false);
  vshowcursor(win_, 0);
  return 0;
}

}  // namespace

int vgetkey(Form*) { return getkey(); }

Form* vpreload(int fields, int texts, void*, form_fn validate, void*, form_fn help) {
  if (fields < 0 || texts < 0) return nullptr;
  Form* f = new Form;
  f->keys = vgetkey;
  f->fields.resize(static_cast<size_t>(fields));
  f->texts.resize(static_cast<size_t>(texts));
  f->field.validate = validate;
  f->field.help = help;
  f->field.invalid_key = beep_on_invalid_key;
  return f;
}

int vdeffld(Form* form, int index, int type, int row, int prompt_col, const char* prompt,
            int field_col, int width, const char* picture, void* data, int) {
  if (!form || index < 0 || index >= static_cast<int>(form->fields.size()) || !data || width < 0)
    return KIT_EARG;
  char fill;
  switch (type) {
    case FT_INT16:
    case FT_INT32: fill = '9'; break;
    case FT_DOUBLE: fill = '#'; break;
    case FT_TEXT:
    case FT_YESNO: fill = '!'; break;
    default: return KIT_EARG;
  }
  FormField& f = form->fields[index];
  f.type = static_cast<int16_t>(type);
  f.row = row;
  f.prompt_col = prompt_col;
  f.field_col = field_col;
  f.prompt = prompt ? prompt : "";
  f.picture = picture ? std::string(picture) : std::string(static_cast<size_t>(width), fill);
  f.data = data;
  f.dflags = DF_ENTERABLE | DF_ACTIVE;
  f.eflags = EF_SHOWCUR;
  return 0;
}

int vdefatsa(Form* form, int index, int row, int col, int attr, const char* text) {
  if (!form || index < 0 || index >= static_cast<int>(form->texts.size()) || !text) return KIT_EARG;
  form->texts[index] = {row, col, attr, text};
  return 0;
}

int vread(Form* form, int w, int free_after) {
  if (!form) return KIT_EARG;
  int result;
  if (vviewrows(w) < 0) {
    result = KIT_EBADWIN;
  } else {
    for (const FormField& f : form->fields)
      if (!f.data) {
        if (free_after) vfree(form);
        return KIT_EARG;
      }
    form->window = w;
    result = Run(form, w).go();
    form->window = 0;
  }
  if (free_after) vfree(form);
  return result;
}

void vfree(Form* form) { delete form; }

void vdeattr(int prompt, int prompt_selected, int field, int field_selected, int fixed_field) {
  de_attr = {prompt, prompt_selected, field, field_selected, fixed_field};
}

void vsetkey(form_action action, int k) {
  if (action >= 0 && action < FA_COUNT) key_table[action] = k;
}

int vformkey(form_action action) {
  return action >= 0 && action < FA_COUNT ? key_table[action] : 0;
}
