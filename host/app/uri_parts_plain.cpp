// The address reader for builds without GLib, giving the answers GLib's
// g_uri_parse (no flags) and g_uri_unescape_string give for the addresses the
// booth meets: RFC 3986 syntax, scheme in lower case, host percent-decoded
// and without the brackets of an IPv6 literal, a port of at most 65535.

#include <cctype>

#include "uri_parts.h"

namespace tavix::app {
namespace {

// Gives -1 for anything but a hex digit, which percent_decode takes as a malformed escape.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The cast matters: passing a negative char to the cctype functions is undefined.
bool is_scheme_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

}  // namespace

// Works byte by byte without checking that the result is UTF-8. "%4A" gives 4 * 16 + 10 = 74, the
// letter "J".
std::optional<std::string> percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 >= 2 refuses it.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_value(text[i + 1]);
    const int low = hex_value(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char decoded = static_cast<char>(high * 16 + low);
    if (decoded == '\0') return std::nullopt;
    out += decoded;
    // Skips the two digits; the loop's own step passes the "%".
    i += 2;
  }
  return out;
}

// Cuts the text from left to right: scheme, authority, then path, query and fragment from what
// remains. Delimiters are searched for in the raw text and only the host is decoded.
std::optional<UriParts> parse_uri(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || std::isalpha(static_cast<unsigned char>(text[0])) == 0)
    return std::nullopt;
  for (std::size_t i = 1; i < colon; ++i)
    if (!is_scheme_char(text[i])) return std::nullopt;
  // GLib refuses spaces and control characters anywhere.
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;

  UriParts parts;
  for (std::size_t i = 0; i < colon; ++i)
    parts.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  std::string_view rest = text.substr(colon + 1);

  // Without "//", as in a "blob:" address, `host` stays absent and the rest counts as path, query
  // and fragment.
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const auto end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    // The last "@" ends the user information, so an earlier one cannot pass for the start of the
    // host.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
      parts.userinfo = true;
      authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 literal contains colons itself, so its port is looked for only after the closing
    // bracket.
    if (authority.starts_with("[")) {
      const auto close = authority.find(']');
      if (close == std::string_view::npos) return std::nullopt;
      host = authority.substr(1, close - 1);
      const auto after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after[0] != ':') return std::nullopt;
        port = after.substr(1);
      }
    } else if (const auto separator = authority.rfind(':'); separator != std::string_view::npos) {
      host = authority.substr(0, separator);
      port = authority.substr(separator + 1);
    }
    // An empty port, as in "host:", is accepted and leaves -1, the same as none written.
    if (!port.empty()) {
      long value = 0;
      for (char c : port) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so a long run of digits is refused before `value` can
        // overflow.
        if (value > 65535) return std::nullopt;
      }
      parts.port = static_cast<int>(value);
    }
    // Decoded only after the split, so an escaped ":" or "@" becomes part of the host and never a
    // delimiter.
    auto decoded = percent_decode(host);
    if (!decoded) return std::nullopt;
    parts.host = std::move(*decoded);
  }
  const auto query_or_fragment = rest.find_first_of("?#");
  parts.path = std::string(rest.substr(0, query_or_fragment));
  if (query_or_fragment != std::string_view::npos) {
    const auto fragment = rest.find('#');
    parts.fragment = fragment != std::string_view::npos;
    // Only a "?" ahead of any "#" starts a query: in "a#b?c" the first match is "#", so the "?"
    // belongs to the fragment.
    parts.query = rest[query_or_fragment] == '?';
  }
  return parts;
}

}  // namespace tavix::app
