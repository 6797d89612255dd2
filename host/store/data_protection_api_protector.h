#pragma once
// Protection with the Windows Data Protection API in the local machine's
// scope: any account on this machine can open a blob, no other machine can.

#include "data_protector.h"

namespace tavix::store {

class DataProtectionApiProtector final : public DataProtector {
 public:
  // CryptProtectData: no description, no entropy, no prompt, flags
  // CRYPTPROTECT_UI_FORBIDDEN | CRYPTPROTECT_LOCAL_MACHINE (5). The caller
  // wipes its plain copy as soon as this returns.
  std::expected<std::vector<unsigned char>, std::uint32_t> protect(std::span<const unsigned char> plain) const override;

  // CryptUnprotectData: no entropy, no prompt, flag CRYPTPROTECT_UI_FORBIDDEN (1).
  std::expected<SecretBytes, std::uint32_t> unprotect(std::span<const unsigned char> blob) const override;
};

}  // namespace tavix::store
