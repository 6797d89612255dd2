#pragma once
// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding), read strictly.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavix::store {

std::string encode_base64(std::span<const unsigned char> bytes);

// nullopt unless `text` is entirely canonical padded Base64: no white space,
// no missing or extra padding, no trailing characters, and zero bits after the
// last full byte.
std::optional<std::vector<unsigned char>> decode_base64_strict(std::string_view text);

}  // namespace tavix::store
