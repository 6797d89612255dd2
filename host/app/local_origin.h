#pragma once
// The booth's own origin, from which the web view is served the asset set.
// WebKitGTK serves application content through a URI scheme of the program's
// own; "tavix://localhost" is the 'self' of the content policy and the origin
// of the page storage.

#include <optional>
#include <string>
#include <string_view>

namespace tavix::app {

inline constexpr std::string_view kLocalScheme = "tavix";
inline constexpr std::string_view kLocalHost = "localhost";
inline constexpr std::string_view kLocalOrigin = "tavix://localhost";
inline constexpr std::string_view kStartUri = "tavix://localhost/index.html";

// True when `uri` is a URI of the local origin (scheme, host and no port).
bool is_local_uri(std::string_view uri);

// True for "blob:" URIs created by a page of the local origin.
bool is_local_blob_uri(std::string_view uri);

// The path of a request for a URI of the local origin, percent-decoded,
// without query and fragment; nothing for any other URI.
std::optional<std::string> local_request_path(std::string_view uri);

// True when `uri` belongs to `origin` ("scheme://host[:port]").
bool has_origin(std::string_view uri, std::string_view origin);

}  // namespace tavix::app
