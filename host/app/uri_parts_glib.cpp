/*
 * Reads addresses through GLib and copies the results into plain C++ values, so no GLib memory
 * leaves these functions.
 */
#include <glib.h>

#include <memory>

#include "uri_parts.h"

namespace tavix::app {
namespace {

struct UriDeleter {
  // No null check is needed: unique_ptr calls its deleter only for a non-null pointer.
  void operator()(GUri* uri) const noexcept { g_uri_unref(uri); }
};

struct GFree {
  void operator()(gpointer memory) const noexcept { g_free(memory); }
};

}  // namespace

std::optional<UriParts> parse_uri(std::string_view text) {
  // GLib reads up to a terminating NUL, which a string_view does not promise.
  const std::string copy(text);
  std::unique_ptr<GUri, UriDeleter> uri(g_uri_parse(copy.c_str(), G_URI_FLAGS_NONE, nullptr));
  if (!uri) return std::nullopt;
  UriParts parts;
  parts.scheme = g_uri_get_scheme(uri.get());
  // GLib gives null when there is no authority; `host` then stays absent, which differs from an
  // empty host.
  if (const char* host = g_uri_get_host(uri.get())) parts.host = host;
  parts.port = g_uri_get_port(uri.get());
  parts.userinfo = g_uri_get_userinfo(uri.get()) != nullptr;
  parts.path = g_uri_get_path(uri.get());
  parts.query = g_uri_get_query(uri.get()) != nullptr;
  parts.fragment = g_uri_get_fragment(uri.get()) != nullptr;
  return parts;
}

std::optional<std::string> percent_decode(std::string_view text) {
  const std::string copy(text);
  std::unique_ptr<char, GFree> decoded(g_uri_unescape_string(copy.c_str(), nullptr));
  if (!decoded) return std::nullopt;
  return std::string(decoded.get());
}

}  // namespace tavix::app
