/*
 * Makes the secret as random bytes written in hex, and compares texts with it.
 */
#include "bridge_secret.h"

#include <array>

#include <sodium.h>

#include "bridge_request.h"

namespace tavix::bridge {

bool secret_matches(std::string_view given, std::string_view secret) {
  // The sizes must agree first, because sodium_memcmp reads secret.size() bytes from both sides.
  return !secret.empty() && given.size() == secret.size() &&
         sodium_memcmp(given.data(), secret.data(), secret.size()) == 0;
}

std::string new_bridge_secret() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // Two digits per byte plus the closing zero: 32 * 2 + 1 = 65.
  std::array<char, bytes.size() * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  sodium_memzero(bytes.data(), bytes.size());
  return std::string(hex.data());
}

}  // namespace tavix::bridge
