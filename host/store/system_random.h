#pragma once
// The operating system's cryptographic random source.

#include <span>

namespace tavix::store {

// Fills `bytes` with random bytes. The system source does not fail on any
// supported system; if it ever does, the process ends rather than answer
// predictable bytes.
void fill_with_random(std::span<unsigned char> bytes) noexcept;

}  // namespace tavix::store
