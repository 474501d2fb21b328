#include "cli/json_form.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "cli/data_set.h"
#include "pages/catalogue.h"
#include "radio/items.h"

namespace cli {

namespace {

using ordered_json = nlohmann::ordered_json;

// JSON text of a value, indented as dump does it; text that is not UTF-8 gets
// replacement characters. JSON escapes the controls below U+0020; DEL and the C1
// controls (U+0080 to U+009F), which a terminal may act on as well, are escaped
// here too, which gives a reader the same JSON.
std::string json_text(const ordered_json& value, int indent = -1) {
  const std::string dumped = value.dump(indent, ' ', false, ordered_json::error_handler_t::replace);
  std::string out;
  out.reserve(dumped.size());
  for (std::size_t i = 0; i < dumped.size(); ++i) {
    const auto c = static_cast<unsigned char>(dumped[i]);
    const auto next = i + 1 < dumped.size() ? static_cast<unsigned char>(dumped[i + 1]) : 0u;
    const bool c1 = c == 0xC2 && next >= 0x80 && next <= 0x9F;  // UTF-8 of U+0080 to U+009F
    if (c != 0x7F && !c1) {
      out += dumped[i];
      continue;
    }
    char code[8];
    std::snprintf(code, sizeof code, "\\u%04x", c1 ? next : c);
    out += code;
    i += c1 ? 1 : 0;
  }
  return out;
}

// The template of a run: null when it came from none.
ordered_json template_json(const journal::run_record& r) {
  if (r.template_name.empty()) return ordered_json();
  ordered_json values = ordered_json::parse(r.template_values, nullptr, false);
  if (values.is_discarded()) values = ordered_json();
  return {{"name", r.template_name}, {"sha256", r.template_sha256}, {"values", values}};
}

// A run of the service record as history --json gives it.
ordered_json json_of(const journal::run_record& r) {
  ordered_json failures = ordered_json::array();
  for (const journal::failed_item& f : r.failures)
    failures.push_back({{"item", f.code}, {"name", f.name}, {"result", f.result}});
  return {{"id", r.id},
          {"time", r.time},
          {"kind", r.kind},
          {"user", r.user},
          {"host", r.host},
          {"port", r.port},
          {"device", r.device},
          {"radio_type", r.radio_type},
          {"software_version", r.software_version},
          {"manufacturer", r.identity_read ? ordered_json(r.manufacturer) : ordered_json()},
          {"serial", r.identity_read ? ordered_json(r.serial) : ordered_json()},
          {"ident", r.ident ? ordered_json(r.ident) : ordered_json()},
          {"access_level", r.access_level == 1 ? "high" : "low"},
          {"data_file", r.data_file},
          {"image_sha256", r.image_sha256},
          {"items",
           {{"exchanged", r.items},
            {"read", r.read},
            {"changed", r.changed},
            {"unchanged", r.unchanged},
            {"skipped", r.skipped},
            {"failed", r.failed}}},
          {"failed_items", failures},
          {"verify", r.verify},
          {"outcome", r.outcome},
          {"restored_run", r.restored_run ? ordered_json(r.restored_run) : ordered_json()},
          {"chain", {{"previous", r.chain_previous}, {"sha256", r.chain_sha256}}},
          {"fleet", r.fleet_number
                        ? ordered_json{{"prefix", r.fleet_prefix}, {"number", r.fleet_number}}
                        : ordered_json()},
          {"template", template_json(r)},
          {"reassigned", r.reassigned}};
}

}  // namespace

// The pages, then the file's bytes, which carry what no page shows (hidden and
// reserved fields, the radio type) and every number exactly.
void print_json_runs(std::FILE* to, const std::vector<run_row>& rows) {
  static const char* const outcome_names[] = {"failed",  "not_held", "value_left_out",
                                              "refused", "differs",  "not_read_back"};
  const auto text_or_null = [](const std::optional<std::string>& text) {
    return text ? ordered_json(*text) : ordered_json();
  };
  ordered_json ports = ordered_json::array();
  for (const run_row& row : rows) {
    const port_outcome& o = row.outcome;
    ordered_json notes = ordered_json::array();
    for (const item_note& n : o.notes) {
      const field_spec* f = field_showing(find_item(n.code));
      const char* name = f ? log_name_of(*f) : nullptr;
      ordered_json note = {{"item", n.code},
                           {"name", name ? ordered_json(name) : ordered_json()},
                           {"outcome", outcome_names[n.what]}};
      if (n.what >= item_note::differs)
        note.update(ordered_json{{"sent", text_or_null(n.sent_shown)},
                                 {"read_back", text_or_null(n.read_back_shown)},
                                 {"sent_values", n.sent},
                                 {"read_back_values", n.read_back}});
      notes.push_back(note);
    }
    ordered_json port = {{"port", row.port.written}, {"device", row.port.device}};
    if (o.line > 0) port["line"] = o.line;
    port.update(
        ordered_json{{"radio_type", o.radio_type ? ordered_json(o.radio_type) : ordered_json()},
                     {"items", o.items},
                     {"warnings", o.warnings},
                     {"failed", o.failed},
                     {"result", row.result},
                     {"status", o.status},
                     {"notes", notes}});
    ports.push_back(port);
  }
  const ordered_json doc = {{"ports", ports}};
  std::fprintf(to, "%s\n", json_text(doc, 2).c_str());
}

void print_json_history(const std::vector<journal::run_record>& records) {
  ordered_json all = ordered_json::array();
  for (const journal::run_record& r : records) all.push_back(json_of(r));
  std::printf("%s\n", json_text(all, 2).c_str());
}

std::string json_of_cells(const row_cells& cells) {
  if (cells.empty()) return "";
  ordered_json object = ordered_json::object();
  for (const auto& [column, cell] : cells) object[column] = cell;
  return object.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<row_cells> cells_of_json(const std::string& text) {
  if (text.empty()) return row_cells{};
  const ordered_json object = ordered_json::parse(text, nullptr, false);
  if (!object.is_object()) return std::nullopt;
  row_cells cells;
  for (const auto& [column, cell] : object.items()) {
    if (!cell.is_string()) return std::nullopt;
    cells.emplace_back(column, cell.get<std::string>());
  }
  return cells;
}

void print_json_fleet(const std::string& name, const std::string& sha256,
                      const std::vector<fleet_radio>& fleet) {
  ordered_json radios = ordered_json::array();
  for (const fleet_radio& r : fleet) {
    ordered_json found = ordered_json::array();
    for (const item_difference& d : r.differences)
      found.push_back({{"page", d.page},
                       {"name", d.a.name},
                       {"item", d.a.item},
                       {"radio", d.a.values},
                       {"template", d.b_values}});
    ordered_json radio = {{"serial", r.serial ? ordered_json(*r.serial) : ordered_json()},
                          {"status", text_of(r.state)},
                          {"run", r.run ? ordered_json(r.run) : ordered_json()},
                          {"time", r.run ? ordered_json(r.time) : ordered_json()},
                          {"older_template", r.older_template}};
    if (r.line) radio["line"] = r.line;
    radio["differences"] = found;
    radios.push_back(radio);
  }
  const ordered_json doc = {{"template", {{"name", name}, {"sha256", sha256}}}, {"radios", radios}};
  std::printf("%s\n", json_text(doc, 2).c_str());
}

void print_json_differences(const std::string& a, const std::string& b,
                            const std::vector<item_difference>& found) {
  std::printf("{\n  \"a\": %s,\n  \"b\": %s,\n  \"differences\": [", json_text(a).c_str(),
              json_text(b).c_str());
  const char* sep = "\n";
  for (const item_difference& d : found) {
    const ordered_json j = {{"page", d.page},
                            {"name", d.a.name},
                            {"item", d.a.item},
                            {"a", d.a.values},
                            {"b", d.b_values}};
    std::printf("%s    %s", sep, json_text(j).c_str());
    sep = ",\n";
  }
  std::printf("%s]\n}\n", found.empty() ? "" : "\n  ");
}

void print_json_form(const std::vector<listed_page>& pages, const std::vector<std::string>& image) {
  std::printf("{\n  \"format\": %d,\n  \"pages\": [", json_format);
  const char* page_sep = "\n";
  for (const listed_page& page : pages) {
    std::printf("%s    {\n      \"title\": %s,\n      \"items\": [", page_sep,
                json_text(page.title).c_str());
    const char* item_sep = "\n";
    for (const listed_item& item : page.items) {
      const ordered_json j = {{"name", item.name}, {"item", item.item}, {"values", item.values}};
      std::printf("%s        %s", item_sep, json_text(j).c_str());
      item_sep = ",\n";
    }
    std::printf("\n      ]\n    }");
    page_sep = ",\n";
  }
  std::printf("\n  ],\n  \"image\": [");
  const char* line_sep = "\n";
  for (const std::string& line : image) {
    std::printf("%s    \"%s\"", line_sep, line.c_str());
    line_sep = ",\n";
  }
  std::printf("\n  ]\n}\n");
}

// A parse callback that notes the first key given twice in one object.
ordered_json::parser_callback_t duplicate_keys(std::string& duplicate) {
  auto keys = std::make_shared<std::vector<std::set<std::string>>>();
  return [keys, &duplicate](int, ordered_json::parse_event_t event, ordered_json& parsed) {
    if (event == ordered_json::parse_event_t::object_start) keys->emplace_back();
    if (event == ordered_json::parse_event_t::object_end) keys->pop_back();
    if (event == ordered_json::parse_event_t::key &&
        !keys->back().insert(parsed.get<std::string>()).second && duplicate.empty())
      duplicate = json_text(parsed);
    return true;
  };
}

bool parse_json_form(const std::string& text, json_form& form, std::string& fault) {
  try {
    std::string duplicate;
    const ordered_json doc = ordered_json::parse(text, duplicate_keys(duplicate));
    if (!duplicate.empty()) {
      fault = "the key " + duplicate + " is given twice in one object";
      return false;
    }
    if (!doc.is_object() || !doc.contains("pages")) {
      fault = "no data set in the JSON form of show --json";
      return false;
    }
    form.format = doc.value("format", 0);
    if (form.format != json_format) return true;  // its shape may be another
    form.image.reset();
    if (doc.contains("image")) {
      form.image.emplace();
      for (const ordered_json& line : doc["image"]) form.image->push_back(line.get<std::string>());
    }
    form.pages.clear();
    for (const ordered_json& page : doc["pages"]) {
      listed_page& p = form.pages.emplace_back();
      p.title = page.value("title", "");
      for (const ordered_json& item : page.value("items", ordered_json::array()))
        p.items.push_back({item.value("name", ""), item.value("item", ""),
                           item.at("values").get<std::vector<std::string>>()});
    }
    return true;
  } catch (const ordered_json::exception& e) {
    fault = e.what();  // a JSON of the wrong shape, as the library words it
    return false;
  }
}

}  // namespace cli
