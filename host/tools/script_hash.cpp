/*
 * Hashes the script's bytes exactly as given, so a single changed space yields another policy
 * source.
 */
#include "script_hash.h"

#include <array>

#include <sodium.h>

namespace tavix::buildtool {

std::string script_hash_source(std::string_view script_text) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(script_text.data()), script_text.size());
  // The length macro counts the terminating NUL, so the buffer can be read as a C string below.
  std::array<char, sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)> base64{};
  sodium_bin2base64(base64.data(), base64.size(), digest.data(), digest.size(), sodium_base64_VARIANT_ORIGINAL);
  return "'sha256-" + std::string(base64.data()) + "'";
}

}  // namespace tavix::buildtool
