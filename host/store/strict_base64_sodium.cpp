#include "strict_base64.h"

#include <sodium.h>

namespace tavix::store {

std::string encode_base64(std::span<const unsigned char> bytes) {
  const std::size_t length = sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  std::string text(length, '\0');
  sodium_bin2base64(text.data(), length, bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  text.resize(length - 1);  // the encoder's own terminating NUL
  return text;
}

std::optional<std::vector<unsigned char>> decode_base64_strict(std::string_view text) {
  std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  // No characters to ignore and no end pointer: libsodium then refuses
  // anything but one complete, canonically padded encoding.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

}  // namespace tavix::store
