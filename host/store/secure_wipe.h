#pragma once
// Overwrites memory with zeros in a way the compiler may not leave out.

#include <cstddef>

namespace tavix::store {

void wipe_memory(void* data, std::size_t size) noexcept;

}  // namespace tavix::store
