/*
 * Builds the policy in two stages: a base filled in with the cloud origin, then a page's header,
 * which copies the base directive by directive and lengthens script-src. Hash sources are appended
 * verbatim, so they must arrive in finished policy syntax.
 */
#include "content_policy.h"

#include <vector>

namespace tavix::policy {

std::string base_content_policy(std::string_view cloud_origin) {
  const std::string origin(cloud_origin);
  return "default-src 'self'; connect-src 'self' https: http://127.0.0.1:*; frame-src " + origin +
         "; media-src 'self' " + origin +
         " blob:; img-src 'self' data:; style-src 'self' 'unsafe-inline'; script-src 'self'";
}

std::string page_policy_header(std::string_view base, std::span<const std::string_view> global_hashes,
                               std::span<const std::string_view> page_hashes,
                               std::span<const std::string> shell_sources) {
  std::string extra;
  for (auto source : global_hashes) (extra += ' ') += source;
  for (auto source : page_hashes) (extra += ' ') += source;
  for (const auto& source : shell_sources) (extra += ' ') += source;

  // Directives are separated by "; "; find script-src and append to it.
  std::string header;
  std::size_t start = 0;
  bool added = false;
  // With "img-src 'self'; script-src 'self'" the first directive ends at 14 and the next starts at
  // 16.
  while (start <= base.size()) {
    auto end = base.find("; ", start);
    std::string_view directive =
        base.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!header.empty()) header += "; ";
    header += directive;
    // The space in the prefix keeps longer names such as script-src-elem from matching.
    if (directive == "script-src" || directive.starts_with("script-src ")) {
      header += extra;
      added = true;
    }
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  // Once script-src exists, default-src no longer governs scripts, so only the added sources
  // apply.
  if (!added) header += "; script-src" + extra;
  return header;
}

}  // namespace tavix::policy
