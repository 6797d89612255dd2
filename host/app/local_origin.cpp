#include "local_origin.h"

#include <glib.h>

#include <memory>
#include <optional>
#include <string>

namespace tavix::app {
namespace {

struct UriDeleter {
  void operator()(GUri* uri) const noexcept { g_uri_unref(uri); }
};
using UriPtr = std::unique_ptr<GUri, UriDeleter>;

struct GFree {
  void operator()(gpointer memory) const noexcept { g_free(memory); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

// Only the scheme and authority are parsed: the path, query and fragment are
// not part of the origin, and what they carry (a malformed or non-UTF-8
// escape) must not make the whole address unreadable.
UriPtr parse_origin_part(std::string_view text) {
  auto authority = text.find("://");
  auto end = authority == std::string_view::npos ? text.find_first_of("?#") : text.find_first_of("/?#", authority + 3);
  const std::string copy(text.substr(0, end));
  return UriPtr(g_uri_parse(copy.c_str(), G_URI_FLAGS_NONE, nullptr));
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
  if (!parsed || !g_uri_get_host(parsed.get()) || g_uri_get_userinfo(parsed.get())) return std::nullopt;
  std::string scheme = g_uri_get_scheme(parsed.get());
  int port = g_uri_get_port(parsed.get());
  if (port == (scheme == "https" ? 443 : scheme == "http" ? 80 : -2)) port = -1;
  std::string host = g_uri_get_host(parsed.get());
  for (char& c : host) c = g_ascii_tolower(c);
  return Origin{scheme, host, port};
}

}  // namespace

std::optional<std::string> local_request_path(std::string_view uri) {
  if (!is_local_uri(uri)) return std::nullopt;
  const std::string path(raw_path(uri));
  // A path whose escapes do not decode (a malformed escape, an escaped NUL)
  // names no asset; kept as it came, it takes the lookup's fallbacks like any
  // other unknown path.
  GCharPtr decoded(g_uri_unescape_string(path.c_str(), nullptr));
  return decoded ? std::string(decoded.get()) : path;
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
