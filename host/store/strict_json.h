#pragma once
// Reads a text that must be exactly one JSON object.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tavix::store {

// The object, or nullopt when `text` is anything else: not JSON, not an
// object, an object with a member name repeated at any level, a NUL byte
// anywhere, a byte order mark, or content other than JSON white space
// (space, tab, line feed, carriage return) before or after the object.
std::optional<nlohmann::json> parse_single_json_object(std::string_view text);

}  // namespace tavix::store
