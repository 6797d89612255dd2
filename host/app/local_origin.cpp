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

// Only the part before the query and fragment is read: neither is part of the
// origin or of the path, and what they carry (a malformed or non-UTF-8 escape)
// must not make the whole address unreadable.
UriPtr parse(std::string_view text) {
  const std::string copy(text.substr(0, text.find_first_of("?#")));
  return UriPtr(g_uri_parse(copy.c_str(), G_URI_FLAGS_NONE, nullptr));
}

struct Origin {
  std::string scheme;
  std::string host;
  int port;
};

std::optional<Origin> origin_of(std::string_view uri) {
  auto parsed = parse(uri);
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
  auto parsed = parse(uri);
  return std::string(g_uri_get_path(parsed.get()));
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
