#include "strict_json.h"

#include <algorithm>
#include <set>
#include <string>

namespace tavix::store {

std::optional<nlohmann::json> parse_single_json_object(std::string_view text,
                                                       std::span<const std::string_view> unique_members) {
  // The parser stops quietly at a NUL byte, which would hide whatever follows.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  // The parser skips a byte order mark; the text must open with the object.
  const auto first = text.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos || text[first] != '{') return std::nullopt;

  // The parser keeps the last of repeated member names; refuse them instead
  // for the members the caller reads. Depth 1 is the outer object's names.
  std::set<std::string, std::less<>> seen;
  bool repeated = false;
  const nlohmann::json::parser_callback_t watch_names = [&](int depth, nlohmann::json::parse_event_t event,
                                                            nlohmann::json& parsed) {
    if (event != nlohmann::json::parse_event_t::key || depth != 1) return true;
    const auto& name = parsed.get_ref<const std::string&>();
    if (std::find(unique_members.begin(), unique_members.end(), name) == unique_members.end()) return true;
    if (!seen.insert(name).second) repeated = true;
    return true;
  };

  // Strict parsing: only JSON white space may follow the object.
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), watch_names, /*allow_exceptions=*/false);
  if (repeated || parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

}  // namespace tavix::store
