#pragma once
// Protection of the device secret at rest, bound to this machine: a blob goes
// in, a blob comes out, or a Windows-numbered error code (windows_error_codes.h).

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "secret_bytes.h"

namespace tavix::store {

class DataProtector {
 public:
  virtual ~DataProtector() = default;

  // Seals `plain` so that only this machine can open it again.
  virtual std::expected<std::vector<unsigned char>, std::uint32_t> protect(
      std::span<const unsigned char> plain) const = 0;

  // Opens a blob made by protect() on this machine.
  virtual std::expected<SecretBytes, std::uint32_t> unprotect(std::span<const unsigned char> blob) const = 0;
};

}  // namespace tavix::store
