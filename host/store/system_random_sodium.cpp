#include <sodium.h>

#include "sodium_ready.h"
#include "system_random.h"

namespace tavix::store {

// libsodium reads the kernel's source (getrandom) and aborts when it cannot.
void fill_with_random(std::span<unsigned char> bytes) noexcept {
  sodium_ready();  // randombytes also works before initialisation
  randombytes_buf(bytes.data(), bytes.size());
}

}  // namespace tavix::store
