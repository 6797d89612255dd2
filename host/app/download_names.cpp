/*
 * Reduces a suggested name to its last part, then offers numbered variants to the caller's
 * `attempt` until one is placed or fails. Nothing here touches the disk: the attempt itself is the
 * test of whether a name is free.
 */
#include "download_names.h"

namespace tavix::app {

std::string plain_file_name(std::string_view suggested) {
  // Both separators count on every platform. A suggestion ending in one, such as "a/b/", leaves an
  // empty name and becomes "download".
  auto slash = suggested.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? suggested : suggested.substr(slash + 1));
  if (name.empty() || name == "." || name == "..") return "download";
  return name;
}

std::string numbered_file_name(std::string_view plain, int n) {
  if (n == 0) return std::string(plain);
  // "report.json" -> "report (1).json"; ".profile" -> ".profile (1)".
  auto dot = plain.find_last_of('.');
  // Only the last dot splits, so "a.tar.gz" with n = 1 gives "a.tar (1).gz".
  if (dot == 0 || dot == std::string_view::npos) dot = plain.size();
  return std::string(plain.substr(0, dot)) + " (" + std::to_string(n) + ")" + std::string(plain.substr(dot));
}

std::expected<std::string, std::string> place_under_free_name(
    std::string_view suggested, const std::function<PlaceAttempt(const std::string& name)>& attempt) {
  const std::string plain = plain_file_name(suggested);
  for (int n = 0; n <= kMostNumberedNames; ++n) {
    std::string name = numbered_file_name(plain, n);
    auto tried = attempt(name);
    if (tried.result == PlaceResult::placed) return name;
    if (tried.result == PlaceResult::failed) return std::unexpected(std::move(tried.reason));
  }
  return std::unexpected(std::string(kEveryNameTaken));
}

}  // namespace tavix::app
