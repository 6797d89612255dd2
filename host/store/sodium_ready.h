#pragma once
// libsodium must be initialised once before its random and crypto functions.

namespace tavix::store {

// Initialises libsodium (idempotent, thread-safe); false when it cannot start.
bool sodium_ready();

}  // namespace tavix::store
