#include <windows.h>

#include <wincrypt.h>

#include <limits>

#include "strict_base64.h"

// The system's own codec (crypt32, the library of the data protection calls).
// Its decoder is lenient (it skips white space, accepts missing padding), so
// the strict reading decodes and then requires that encoding the bytes again
// gives back exactly the text: only the one canonical padded form passes.

namespace tavix::store {

namespace {

constexpr DWORD kEncodeFlags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;

}  // namespace

std::string encode_base64(std::span<const unsigned char> bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > std::numeric_limits<DWORD>::max() / 2) return {};  // never a store blob
  const auto size = static_cast<DWORD>(bytes.size());
  DWORD length = 0;
  if (!CryptBinaryToStringA(bytes.data(), size, kEncodeFlags, nullptr, &length)) return {};
  std::string text(length, '\0');
  if (!CryptBinaryToStringA(bytes.data(), size, kEncodeFlags, text.data(), &length)) return {};
  text.resize(length);  // without the terminating NUL the first call counted
  return text;
}

std::optional<std::vector<unsigned char>> decode_base64_strict(std::string_view text) {
  if (text.empty()) return std::vector<unsigned char>();
  if (text.size() > std::numeric_limits<DWORD>::max() / 2) return std::nullopt;
  const auto length = static_cast<DWORD>(text.size());
  DWORD size = 0;
  if (!CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64, nullptr, &size, nullptr, nullptr))
    return std::nullopt;
  std::vector<unsigned char> bytes(size);
  if (!CryptStringToBinaryA(text.data(), length, CRYPT_STRING_BASE64, bytes.data(), &size, nullptr, nullptr))
    return std::nullopt;
  bytes.resize(size);
  if (bytes.empty() || encode_base64(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace tavix::store
