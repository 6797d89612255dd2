#include "unicode_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

// Hand-written on purpose: the store needs only UTF-8 well-formedness and the
// 25 code points of the White_Space property, and pulling ICU or GLib into the
// store for that would be far heavier than these few lines.

namespace tavix::store {

namespace {

struct Decoded {
  char32_t code_point;
  std::size_t length;
};

// Decodes the sequence at the start of `bytes`; nullopt when it is not
// well-formed UTF-8.
std::optional<Decoded> decode_one(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return Decoded{lead, 1};

  std::size_t length = 0;
  char32_t code_point = 0;
  char32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code_point = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code_point = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code_point = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (bytes.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    code_point = (code_point << 6) | (byte(i) & 0x3F);
  }
  if (code_point < minimum || code_point > 0x10FFFF) return std::nullopt;
  if (code_point >= 0xD800 && code_point <= 0xDFFF) return std::nullopt;
  return Decoded{code_point, length};
}

bool is_white_space(char32_t c) {
  static constexpr std::array<char32_t, 9> kSingles = {
      0x0020, 0x0085, 0x00A0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
  };
  if (c >= 0x0009 && c <= 0x000D) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  return std::find(kSingles.begin(), kSingles.end(), c) != kSingles.end();
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto decoded = decode_one(bytes);
    if (!decoded) return false;
    bytes.remove_prefix(decoded->length);
  }
  return true;
}

std::string_view trim_unicode_white_space(std::string_view text) {
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = decode_one(text.substr(at));
    const std::size_t length = decoded ? decoded->length : 1;
    if (!decoded || !is_white_space(decoded->code_point)) {
      begin = std::min(begin, at);
      end = at + length;
    }
    at += length;
  }
  if (begin >= end) return text.substr(0, 0);
  return text.substr(begin, end - begin);
}

bool is_blank(std::string_view text) { return trim_unicode_white_space(text).empty(); }

}  // namespace tavix::store
