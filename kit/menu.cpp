// The menu bar with its pull-downs, and the pop-up pick list.
#include "kit/menu.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/keys.h"
#include "kit/window.h"

namespace {

int count(const MenuItem* items) {
  int n = 0;
  while (items[n].label && items[n].label[0]) ++n;
  return n;
}

int longest(const MenuItem* items, int n) {
  int w = 0;
  for (int i = 0; i < n; ++i) w = std::max(w, static_cast<int>(std::strlen(items[i].label)));
  return w;
}

bool starts_with(const char* label, int k) {
  int c = key::char_of(k);
  return c > 0 && std::tolower(static_cast<unsigned char>(label[0])) == std::tolower(c);
}

int next_key(key_source keys) { return keys ? keys(nullptr) : getkey(); }

// A framed vertical list of items with one highlighted.
class List {
 public:
  List(const MenuItem* items, int attr, int highlight)
      : items_(items), n_(count(items)), width_(longest(items, n_)), attr_(attr), hl_(highlight) {}
  ~List() {
    if (win_ > 0) vdelete(win_, 0);
  }

  // Creates the window with its interior at (row, col); false when it cannot.
  bool open(int row, int col, int frame_attr, const char* title) {
    if (n_ == 0) return false;
    // Wide enough for the title too, which stands on the top of the frame.
    const int title_width = title ? static_cast<int>(std::strlen(title)) : 0;
    win_ = vcreat(n_, std::max(width_ + 2, title_width), attr_, 0);
    if (win_ < 0) return false;
    return vlocate(win_, row, col) == 0 && vframe(win_, frame_attr, frsingl) == 0 &&
           (!title || vtitle(win_, frame_attr, title) == 0) && visible(win_, 1, 1) == 0;
  }

  void draw(int cur) {
    for (int i = 0; i < n_; ++i) {
      std::string text = std::string(items_[i].label);
      text.resize(static_cast<size_t>(width_), ' ');
      vratputs(win_, i, 1, i == cur ? hl_ : attr_, text.c_str());
    }
  }

  // The next item after cur, wrapping, whose label starts with the key; -1 if none.
  int match(int cur, int k) const {
    for (int d = 1; d <= n_; ++d) {
      int i = (cur + d) % n_;
      if (starts_with(items_[i].label, k)) return i;
    }
    return -1;
  }

  // Moves the highlight until Enter (returns it) or a key that `ends` accepts.
  template <class Ends>
  int run(int& cur, key_source keys, Ends ends) {
    for (;;) {
      draw(cur);
      int k = next_key(keys);
      if (k == key::enter) return k;
      if (ends(k)) return k;
      if (k == key::up)
        cur = (cur + n_ - 1) % n_;
      else if (k == key::down)
        cur = (cur + 1) % n_;
      else if (int m = match(cur, k); m >= 0)
        cur = m;
    }
  }

  int size() const { return n_; }

 private:
  const MenuItem* items_;
  int n_, width_, attr_, hl_;
  int win_ = 0;
};

// Makes the window that was current when a menu opened current again when it
// closes, so that the menu's own windows leave no gap behind.
class KeepCurrent {
 public:
  KeepCurrent() : win_(vcurrent(-1)) {}
  ~KeepCurrent() {
    if (win_ > 0) vcurrent(win_);
  }

 private:
  int win_;
};

struct Bar {
  std::vector<int> starts;  // column of each label within the bar
  int count = 0;
  const MenuItem* labels;

  // The first label after `from`, wrapping, that starts with the key; -1 if none.
  int match(int from, int k) const {
    for (int d = 1; d <= count; ++d) {
      int i = (from + d) % count;
      if (starts_with(labels[i].label, k)) return i;
    }
    return -1;
  }
};

}  // namespace

int vpdmenu(int row, int col, int, int attr, int highlight, const MenuItem* const* lists, int bar,
            const char*, int item, key_source keys) {
  if (!lists || !lists[0]) return KIT_EARG;
  KeepCurrent keep;
  Bar b;
  b.labels = lists[0];
  b.count = count(lists[0]);
  std::string text;
  for (int i = 0; i < b.count; ++i) {
    b.starts.push_back(static_cast<int>(text.size()));
    text += std::string(lists[0][i].label) + "  ";
  }
  if (b.count == 0 || col + static_cast<int>(text.size()) - 1 > kit::screen_cols) return KIT_EARG;
  for (int i = 1; i <= b.count; ++i)
    if (!lists[i]) return KIT_EARG;  // every bar entry needs its pull-down
  int bw = vcreat(1, static_cast<int>(text.size()) - 1, attr, 0);
  if (bw < 0) return bw;
  vlocate(bw, row, col);
  visible(bw, 1, 0);

  int cur = (bar >= 1 && bar < b.count) ? bar : 0;
  int first_item = item;
  int result = 0;
  for (bool done = false; !done;) {
    for (int i = 0; i < b.count; ++i)
      vratputs(bw, 0, b.starts[i], i == cur ? highlight : attr, lists[0][i].label);
    List pull(lists[cur + 1], attr, highlight);
    if (!pull.open(row + 2, col + b.starts[cur], attr, nullptr)) {
      result = KIT_EARG;
      break;
    }
    int sel = (first_item >= 0 && first_item < pull.size()) ? first_item : 0;
    first_item = 0;
    int k = pull.run(sel, keys, [&](int key_code) {
      if (key_code == key::esc || key_code == key::left || key_code == key::right) return true;
      int m = b.match(cur, key_code);
      return pull.match(sel, key_code) < 0 && m >= 0 && m != cur;
    });
    if (k == key::enter) {
      result = (cur + 1) * 100 + sel + 1;
      done = true;
    } else if (k == key::esc) {
      done = true;
    } else if (k == key::left) {
      cur = (cur + b.count - 1) % b.count;
    } else if (k == key::right) {
      cur = (cur + 1) % b.count;
    } else if (int m = b.match(cur, k); m >= 0) {
      cur = m;
    }
  }
  vdelete(bw, 0);
  return result;
}

int vpumenu(int row, int col, const char* title, int attr, int highlight, int frame_attr,
            const MenuItem* items, int start, key_source keys) {
  if (!items) return KIT_EARG;
  KeepCurrent keep;
  List list(items, attr, highlight);
  if (!list.open(row, col, frame_attr, title && title[0] ? title : nullptr)) return KIT_EARG;
  int cur = (start >= 0 && start < list.size()) ? start : 0;
  int k = list.run(cur, keys, [](int key_code) { return key_code == key::esc; });
  return k == key::enter ? cur + 1 : 0;
}
