#pragma once
// The parts of an address the booth's rules look at: scheme, authority and
// whether a path, query or fragment follows. Two readers with the same
// answers: GLib's on Linux (uri_parts_glib.cpp), a plain one where the
// program is built without GLib (uri_parts_plain.cpp, Windows).

#include <optional>
#include <string>
#include <string_view>

namespace tavix::app {

struct UriParts {
  std::string scheme;               // lower case
  std::optional<std::string> host;  // percent-decoded, as written; absent without an authority
  int port = -1;                    // -1 when none is written
  bool userinfo = false;
  std::string path;  // as written (the origin rules only ask whether there is one)
  bool query = false;
  bool fragment = false;
};

// Nothing when `text` is not an absolute address.
std::optional<UriParts> parse_uri(std::string_view text);

// Decodes %XX escapes; nothing for a malformed escape or an escaped NUL.
std::optional<std::string> percent_decode(std::string_view text);

}  // namespace tavix::app
