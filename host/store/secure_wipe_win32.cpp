/*
 * Wipes through SecureZeroMemory, which stays in place even when the buffer is not read again.
 */
#include <windows.h>

#include "secure_wipe.h"

namespace tavix::store {

void wipe_memory(void* data, std::size_t size) noexcept { SecureZeroMemory(data, size); }

}  // namespace tavix::store
