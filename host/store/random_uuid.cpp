/*
 * Fills 16 bytes at random, overwrites the six bits that a version-4 UUID fixes, and prints the
 * bytes in order as hexadecimal.
 */
#include "random_uuid.h"

#include <array>

#include "system_random.h"

namespace tavix::store {

std::string random_uuid_v4() {
  std::array<unsigned char, 16> bytes{};
  fill_with_random(bytes);
  // For example, 0xAB becomes 0x4B: the low four bits stay random.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 10

  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text;
}

}  // namespace tavix::store
