#pragma once
// Reads a text that must be exactly one JSON object.

#include <optional>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tavix::store {

// The object, or nullopt when `text` is anything else: not JSON, not an
// object, an object in which one of `unique_members` is repeated, a NUL byte
// anywhere, a byte order mark, or content other than JSON white space
// (space, tab, line feed, carriage return) before or after the object.
// Other repeated names (members the reader ignores, names inside member
// values) are left alone.
std::optional<nlohmann::json> parse_single_json_object(std::string_view text,
                                                       std::span<const std::string_view> unique_members);

}  // namespace tavix::store
