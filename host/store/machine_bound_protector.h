#pragma once
// Machine-bound protection of small secrets (see PROTECTION.md): a key derived
// from the machine id seals each blob with XChaCha20-Poly1305.

#include "data_protector.h"
#include "machine_id.h"

namespace tavix::store {

class MachineBoundProtector final : public DataProtector {
 public:
  explicit MachineBoundProtector(MachineIdSource machine_id);

  std::expected<std::vector<unsigned char>, std::uint32_t> protect(std::span<const unsigned char> plain) const override;
  std::expected<SecretBytes, std::uint32_t> unprotect(std::span<const unsigned char> blob) const override;

 private:
  std::expected<SecretBytes, std::uint32_t> derive_key() const;

  MachineIdSource machine_id_;
};

}  // namespace tavix::store
