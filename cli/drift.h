// Templates and drift: the template a programming run came from, as its record
// keeps it, and what fleet finds of the radios programmed from a template.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/records.h"
#include "journal/record.h"
#include "pages/listing.h"

namespace cli {

// The template of a programming run as its record keeps it (journal/record.h).
struct template_origin {
  std::string name, sha256, values;
  bool reassigned = false;
};

// The template at path as loaded into set: its file's name without folders and
// the SHA-256 of its data file image (the file's own bytes, for a file of this
// program's version). None for standard input, which names no template.
template_origin origin_of(const data_set& set, const std::string& path);

// Gives a programming run's record its template.
void give_origin(journal::run_record& r, const template_origin& origin);

// A row's own values: the non-empty cells of its item columns (all but port and
// serial), each with its column's name, in the header's order.
using row_cells = std::vector<std::pair<std::string, std::string>>;
row_cells own_cells(const std::vector<std::string>& header, const std::vector<std::string>& fields);

// What became of a radio of a template's fleet: its last image is the template
// with its own values; it differs in items; it holds what the template gives but
// its last programming came from another version of the template; its own values
// are refused by the template as it is now; or a radio of the CSV that no run
// programmed from it.
enum class radio_state { current, drifted, older, refused, unprogrammed };
const char* text_of(radio_state state);  // "current", "drifted", ... "never programmed"

struct fleet_radio {
  radio_state state;
  std::optional<int64_t> serial;  // none for a row of the CSV that names none
  int64_t run = 0;                // the programming run, and its time
  std::string time;
  bool older_template = false;  // the run's template had another SHA-256
  int line = 0;                 // the CSV line of a radio never programmed
  // The items whose values the radio's last image holds otherwise than the
  // template with its own values, which the radio (a) and the template (b_values)
  // hold: what program --each --only-changed sends it.
  std::vector<item_difference> differences;
};

}  // namespace cli
