// This run's bridge secret on Windows: the system's random source (as the
// store uses it) instead of libsodium.
#include <array>
#include <cstdio>

#include "bridge/bridge_request.h"
#include "bridge/bridge_secret.h"
#include "secure_wipe.h"
#include "system_random.h"

namespace tavix::bridge {

std::string new_bridge_secret() {
  std::array<unsigned char, 32> bytes{};
  store::fill_with_random(bytes);
  std::string hex;
  hex.reserve(bytes.size() * 2);
  constexpr char kDigits[] = "0123456789abcdef";
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0f];
  }
  store::wipe_memory(bytes.data(), bytes.size());
  return hex;
}

bool secret_matches(std::string_view given, std::string_view secret) {
  if (secret.empty() || given.size() != secret.size()) return false;
  // Every character is compared, whatever the first difference, so the time
  // taken tells nothing about where it is.
  volatile unsigned char difference = 0;
  for (std::size_t i = 0; i < secret.size(); ++i)
    difference = difference | static_cast<unsigned char>(given[i] ^ secret[i]);
  return difference == 0;
}

}  // namespace tavix::bridge
