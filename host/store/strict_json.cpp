#include "strict_json.h"

#include <set>
#include <string>
#include <vector>

namespace tavix::store {

std::optional<nlohmann::json> parse_single_json_object(std::string_view text) {
  // The parser stops quietly at a NUL byte, which would hide whatever follows.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  // The parser skips a byte order mark; the text must open with the object.
  const auto first = text.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos || text[first] != '{') return std::nullopt;

  // The parser keeps the last of repeated member names; refuse them instead.
  // One set of names per object being read, innermost last.
  std::vector<std::set<std::string>> open_objects;
  bool repeated = false;
  const nlohmann::json::parser_callback_t watch_names =
      [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
          open_objects.emplace_back();
        } else if (event == Event::object_end) {
          if (!open_objects.empty()) open_objects.pop_back();
        } else if (event == Event::key && !open_objects.empty()) {
          if (!open_objects.back().insert(parsed.get<std::string>()).second) repeated = true;
        }
        return true;
      };

  // Strict parsing: only JSON white space may follow the object.
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), watch_names, /*allow_exceptions=*/false);
  if (repeated || parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

}  // namespace tavix::store
