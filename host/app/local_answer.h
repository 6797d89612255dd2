#pragma once
// The answer to one request of the local origin, the same on every platform:
// the asset the path resolves to, decompressed, with its MIME type and, for a
// page, its content security policy header.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_context.h"

namespace tavix::app {

struct LocalAnswer {
  std::string_view key;                       // the asset it was found under
  std::string_view mime_type;                 // "Content-Type"
  std::optional<std::string> content_policy;  // "Content-Security-Policy", pages only
  std::vector<unsigned char> body;
};

// `uri` is the full address asked for. Fails for an address of another
// origin, a path the lookup cannot resolve, or a content that does not
// decompress (a build fault).
std::expected<LocalAnswer, std::string> answer_local_request(const AppContext& context, std::string_view uri);

}  // namespace tavix::app
