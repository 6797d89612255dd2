/*
 * Fills the page script's template with the bridge secret and a JSON object describing the
 * program.
 */
#include "page_script.h"

#include <nlohmann/json.hpp>

namespace tavix::windows {

extern const std::string_view kPageScriptTemplate;

namespace {

void replace_once(std::string& text, std::string_view placeholder, const std::string& value) {
  // A placeholder that is absent leaves the text as it was, without an error.
  auto at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

}  // namespace

std::string page_script(std::string_view secret, std::string_view product_name, std::string_view version,
                        std::string_view identifier) {
  std::string script(kPageScriptTemplate);
  const nlohmann::json app = {{"name", product_name}, {"version", version}, {"identifier", identifier}};
  // Dumping as JSON adds the quotes and escapes, so the value lands as a complete string literal.
  replace_once(script, "__TAVIX_BRIDGE_SECRET__", nlohmann::json(secret).dump());
  replace_once(script, "__TAVIX_APP__", app.dump());
  return script;
}

}  // namespace tavix::windows
