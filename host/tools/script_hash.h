#pragma once
// The policy source that allows one script by its content:
// "'sha256-" + standard Base64 (with padding) of the SHA-256 digest + "'".

#include <string>
#include <string_view>

namespace tavix::buildtool {

// Requires sodium_init() to have run.
std::string script_hash_source(std::string_view script_text);

}  // namespace tavix::buildtool
