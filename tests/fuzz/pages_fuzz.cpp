// Every edit page, at either access level, opened on a loaded data file and
// driven by keys from the input. Whatever is typed, a page ends (ESC is typed once
// the input is used up), never touches the radio copies, leaves the screen as it
// found it, changes nothing at the low level on the network pages, and a page
// left with ESC leaves the data set exactly as it was before the page opened.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "data/default_data.h"
#include "data/records.h"
#include "files/datafile.h"
#include "kit/backend.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/status.h"
#include "kit/window.h"
#include "pages/catalogue.h"
#include "pages/page_editor.h"
#include "rules/help_window.h"
#include "rules/page_instructions.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The keys a byte outside the printable characters stands for.
constexpr int special_keys[] = {
    key::f1,   key::f3,    key::f10,       key::tab,       key::shift_tab,  key::down,
    key::up,   key::enter, key::enter,     key::enter,     key::ctrl_enter, key::esc,
    key::pgup, key::pgdn,  key::left,      key::right,     key::home,       key::end,
    key::ins,  key::del,   key::backspace, key::ctrl_pgup, key::f(2),       0x82,
};

// How many ESC keys a page may take after the input ends before it counts as one
// that never ends.
constexpr int esc_limit = 400;

// Keys from the input, then ESC.
class InputKeys final : public kit::Backend {
 public:
  void feed(std::span<const uint8_t> keys) {
    keys_ = keys;
    extra_ = 0;
  }
  void present(const kit::Grid&, int, int) override {}
  int read_key(int) override {
    if (keys_.empty()) {
      FUZZ_CHECK(++extra_ < esc_limit);
      return key::esc;
    }
    const uint8_t b = keys_.front();
    keys_ = keys_.subspan(1);
    return b >= 0x20 && b < 0x7F ? b : special_keys[b % std::size(special_keys)];
  }
  void beep() override {}
  void flush_input() override {}
  bool colour() const override { return true; }
  void shutdown() override {}

 private:
  std::span<const uint8_t> keys_;
  int extra_ = 0;
};

InputKeys* keys = nullptr;

// Whether one copy of every record is the same in both data sets.
bool same_copy(const data_set& a, const data_set& b, copy which) {
  for (const record_id r : all_records)
    if (std::memcmp(a.copy_of(r, which), b.copy_of(r, which), record_size(r)) != 0) return false;
  return true;
}

// The data set as a file load takes it: the radio copy from the image (defaults
// where it is short or refused), then all of it onto the screen.
void load(data_set& set, std::span<const uint8_t> image) {
  set_default_data(set, 1, copy::radio);
  parse_data_file(set, image);
  for (const record_id r : all_records) set.take_radio_copy(r);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  auto backend = std::make_unique<InputKeys>();
  keys = backend.get();
  kit::set_backend(std::move(backend));
  vsetkey(FA_COMPLETE, key::f10);
  vsetkey(FA_CLEAR, key::f3);
  vsetkey(FA_PREV_FIELD, 0);
  const int first = vcreat(2, 78, 1, 0);
  for (int n = 17; n <= 24; ++n) tblattr(n, 0x10 + n - 17);
  vdeattr(24, 23, 22, 21, 22);
  vdelete(first, 0);
  const int background = vcreat(25, 80, 17, 0);
  vlocate(background, 0, 0);
  visible(background, 1, 0);
  setup_windows();
  return 0;
}

// Input: one byte whose low bit is the access level, two bytes of the image's
// length (little-endian, cut to what follows), the data file image, the keys.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int level = data[0] & 1;
  std::span<const uint8_t> rest(data + 3, size - 3);
  const std::size_t image_size = std::min<std::size_t>(data[1] | data[2] << 8, rest.size());
  data_set set;
  rule_memory memory;
  load(set, rest.first(image_size));
  keys->feed(rest.subspan(image_size));

  for (int code = first_page_code; code <= last_page_code; ++code) {
    const data_set before_page = set;
    kit::update();
    const kit::Grid before = kit::screen();

    const page_end end = create_form(set, memory, code, level, nullptr, nullptr);
    FUZZ_CHECK(end != page_end::failed);
    close_help_window();

    FUZZ_CHECK(same_copy(set, before_page, copy::radio));
    if (end == page_end::abandoned || (level == 0 && code >= network_identity_code))
      FUZZ_CHECK(same_copy(set, before_page, copy::screen));
    kit::update();
    FUZZ_CHECK(kit::screen() == before);
  }
  return 0;
}
