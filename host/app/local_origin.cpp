#include "local_origin.h"

#include <optional>
#include <string>

#include "uri_parts.h"

namespace tavix::app {
namespace {

// Only the scheme and authority are parsed: the path, query and fragment are
// not part of the origin, and what they carry (a malformed or non-UTF-8
// escape) must not make the whole address unreadable.
std::optional<UriParts> parse_origin_part(std::string_view text) {
  auto authority = text.find("://");
  auto end = authority == std::string_view::npos ? text.find_first_of("?#") : text.find_first_of("/?#", authority + 3);
  return parse_uri(text.substr(0, end));
}

// The path part of an address with an authority: from the first "/" after it
// up to the query or fragment.
std::string_view raw_path(std::string_view uri) {
  auto authority = uri.find("://");
  if (authority == std::string_view::npos) return {};
  auto start = uri.find_first_of("/?#", authority + 3);
  if (start == std::string_view::npos || uri[start] != '/') return {};
  auto end = uri.find_first_of("?#", start);
  return uri.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

struct Origin {
  std::string scheme;
  std::string host;
  int port;
};

std::optional<Origin> origin_of(std::string_view uri) {
  auto parsed = parse_origin_part(uri);
  if (!parsed || !parsed->host || parsed->userinfo) return std::nullopt;
  std::string scheme = parsed->scheme;
  int port = parsed->port;
  if (port == (scheme == "https" ? 443 : scheme == "http" ? 80 : -2)) port = -1;
  std::string host = *parsed->host;
  for (char& c : host)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return Origin{scheme, host, port};
}

}  // namespace

std::optional<std::string> local_request_path(std::string_view uri) {
  if (!is_local_uri(uri)) return std::nullopt;
  const std::string path(raw_path(uri));
  // A path whose escapes do not decode (a malformed escape, an escaped NUL)
  // names no asset; kept as it came, it takes the lookup's fallbacks like any
  // other unknown path.
  auto decoded = percent_decode(path);
  return decoded ? *decoded : path;
}

bool is_local_uri(std::string_view uri) { return has_origin(uri, kLocalOrigin); }

bool is_local_blob_uri(std::string_view uri) {
  constexpr std::string_view kBlob = "blob:";
  return uri.starts_with(kBlob) && is_local_uri(uri.substr(kBlob.size()));
}

bool has_origin(std::string_view uri, std::string_view origin) {
  auto left = origin_of(uri);
  auto right = origin_of(origin);
  return left && right && left->scheme == right->scheme && left->host == right->host && left->port == right->port;
}

}  // namespace tavix::app
