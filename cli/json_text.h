// JSON for the commands' listings: one value as one line of text.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace cli {

// JSON text of a value on one line; text that is not UTF-8 gets replacement
// characters.
std::string json_text(const nlohmann::ordered_json& value);

}  // namespace cli
