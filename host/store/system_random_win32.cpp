/*
 * Fills the span chunk by chunk, because the system call takes a ULONG length and a span may be
 * longer.
 */
#include <windows.h>

#include <bcrypt.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "system_random.h"

namespace tavix::store {

void fill_with_random(std::span<unsigned char> bytes) noexcept {
  while (!bytes.empty()) {
    const auto chunk = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), std::numeric_limits<ULONG>::max()));
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data(), chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) std::abort();
    // Moves past the filled part; an empty span ends the loop.
    bytes = bytes.subspan(chunk);
  }
}

}  // namespace tavix::store
